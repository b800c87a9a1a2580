#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// The SHA-256 digest of the bytes, its 32 bytes as QCryptographicHash gives them. Where the processor has
/// instructions of its own for it, they compute it, some twenty times as fast.
QByteArray Sha256(QByteArrayView bytes);
