#include "data/index_creation.h"

#include "data/frame_timer.h"
#include "data/records.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/globals.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"

namespace {

using Step = std::function<void(ProgressView*, table::RecNo record, table::RecNo count)>;

ProgressBoxOpener open_progress_box;

/// The records between two steps; 0 for a table too small to show any.
int IntervalFor(table::RecNo count) {
    if (count <= 100)
        return 0;
    if (count <= 10'000)
        return count / 10;
    return count <= 100'000 ? count / 100 : count / 1'000;
}

bool ShowStep(ProgressView* view, const QString& text, table::RecNo record, table::RecNo count) {
    if (view) {
        view->ShowRecord(text);
        view->ShowPercent(count == 0 ? 0 : int(qint64{record} * 100 / count));
        view->ElapsedTime();
    }
    PumpEvents();
    return true;
}

Status Create(const Area& area, ProgressView* view, const Step& step, const IndexOrders& orders,
              const QString& path) {
    const table::RecNo count = RecordCount(area);
    const table::Progress progress = {[&](table::RecNo record) { step(view, record, count); },
                                      IntervalFor(count)};
    std::vector<table::Tag> tags;
    for (const IndexOrder& order : orders)
        tags.push_back(order.ToTag());
    const Status created = area->CreateTags(tags, progress, path);
    if (!created && created.Error().kind == Failure::Invalid)
        RaiseError(created.Error(), "CreateTags", &*area);
    VU_TRY(created);
    VU_TRY(sys::Disk().Info(path));
    return {};
}

QString FailureText(const Area& area, const QString& path) {
    return "Alias: " + area.Alias() + ", Error creating index file: " + sys::Shown(path) + " !";
}

bool Reported(const Status& created, const Area& area, QObject* owner, const QString& path) {
    if (!created)
        BoxError(owner, FailureText(area, path));
    return bool(created);
}

} // namespace

bool IndexCreateOrder(const Area& area, QObject* owner, ProgressView* view, const IndexOrder& order,
                      const QString& index_path) {
    return Reported(Create(area, view, IndexProgress, {order}, index_path), area, owner, index_path);
}

bool IndexCreateOrders(const Area& area, QObject* owner, ProgressView* view, const IndexOrders& orders,
                       const QString& index_path) {
    FrameTimer frame;
    const auto step = [&](ProgressView* shown_in, table::RecNo record, table::RecNo count) {
        if (record + IntervalFor(count) > count) // the last step
            IndexProgress(shown_in, count, count);
        else if (frame.Due())
            IndexProgress(shown_in, record, count);
    };
    return Reported(Create(area, view, step, orders, index_path), area, owner, index_path);
}

bool VOCreateOrderEx(const Area& area, QObject* owner, ProgressView* view, const IndexOrder& order,
                     const QString& index_path) {
    ErrorRemarkSet(order.cFor);
    const bool shows_progress = IntervalFor(RecordCount(area)) != 0;
    std::unique_ptr<ProgressView> own_box;
    if (shows_progress && !view && open_progress_box) {
        own_box = open_progress_box(owner);
        view = own_box.get();
    }
    if (view && shows_progress) {
        view->ShowCaption("Create file : " + sys::Shown(index_path.toLower()));
        view->ShowInfo(order.cOrder + ",  " + order.cKey);
    } else if (view) {
        view->ElapsedTime();
    }

    const Status created = Create(area, view, MyIndexProgress, {order}, index_path);
    own_box.reset();
    ErrorRemarkSet({});
    if (!created)
        BoxError(owner, FailureText(area, index_path) + "\r\n" + created.Error().text);
    return bool(created);
}

bool VOCreateOrder(const QString& alias, QObject* owner, ProgressView* view, const IndexOrder& order,
                   const QString& index_path) {
    return VOCreateOrderEx(alias, owner, view, order, index_path);
}

bool IndexProgress(ProgressView* view, table::RecNo record, table::RecNo count) {
    return ShowStep(view, QString::number(record), record, count);
}

bool MyIndexProgress(ProgressView* view, table::RecNo record, table::RecNo count) {
    return ShowStep(view, QString("Record : %1 / %2").arg(record).arg(count), record, count);
}

void SetProgressBoxOpener(ProgressBoxOpener opener) {
    open_progress_box = std::move(opener);
}
