#include "platform/gui/grid_server.h"

namespace gui {

int GridServer::FieldPos(const QString& name) const {
    const auto found = std::ranges::find_if(fields_, [&](const ServerField& field) {
        return field.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == fields_.end() ? 0 : static_cast<int>(found - fields_.begin()) + 1;
}

void GridServer::ResetNotification() {
    suspensions_ = std::max(suspensions_ - 1, 0);
    if (missed_change_) {
        Notify();
    }
}

void GridServer::Notify() {
    missed_change_ = suspensions_ > 0;
    if (!missed_change_) {
        emit Changed();
    }
}

} // namespace gui
