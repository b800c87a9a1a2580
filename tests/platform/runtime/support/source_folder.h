#pragma once

#include <QString>

/// The top of the checkout, for tests that read its layouts or run its scripts.
QString SourceFolder();
