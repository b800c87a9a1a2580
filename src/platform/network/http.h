#pragma once

#include <QByteArray>
#include <QString>

namespace sys {

/// The document at an http or https address; empty when it cannot be had within a few seconds. Windows keep
/// painting meanwhile, but take no input.
QByteArray HttpGet(const QString& address);

} // namespace sys
