#include "platform/system/spelling.h"

// Windows matches names without regard to case itself: opening a name finds the entry of any spelling, and
// refuses to make a second one beside it.
namespace sys {

QString OtherSpelling(const QString&, const QString&) {
    return {};
}

EntryChange::EntryChange(QString path) : path_(std::move(path)), existed_(false) {}

EntryChange::~EntryChange() = default;

} // namespace sys
