#pragma once

#include <QByteArray>

/// The stored form of passwords and rights: one byte longer, and different each time. It hides a text from
/// a glance and is no encryption: whoever can read the result can undo it.
QByteArray PassEncrypt(QByteArrayView plain);
QByteArray PassDecrypt(QByteArrayView scrambled);
