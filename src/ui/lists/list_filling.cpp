#include "ui/lists/list_filling.h"

#include <QProgressBar>

#include "data/table_access.h"
#include "data/users.h"
#include "foundation/user_interface.h"
#include "ui/framework/window.h"
#include "ui/lists/list_view.h"

namespace {

/// Painting costs more the longer the list, so events are handled after each of the first hundred records
/// and from then on whenever the list has grown by a hundredth.
constexpr int kGrowthPerPaint = 100;

struct AuditField {
    enum Kind { Number, User, Day, Time };

    const char* field;
    const char* column;
    Kind kind;
};

constexpr AuditField kAuditFields[] = {
    {"IMP_ID", "IMPORTID", AuditField::Number},      {"CETAK_OLEH", "CETAK_OLEH", AuditField::User},
    {"CETA2_OLEH", "CETAK_OLEH2", AuditField::User}, {"KONF_OLEH", "KONF_OLEH", AuditField::User},
    {"IMP_OLEH", "IMPORTOLEH", AuditField::User},    {"EXP_OLEH", "EXPORTOLEH", AuditField::User},
    {"INPUT_OLEH", "INPUT_OLEH", AuditField::User},  {"UBAH_OLEH", "UBAH_OLEH", AuditField::User},
    {"HAPUS_OLEH", "HAPUS_OLEH", AuditField::User},  {"CETAK_TGL", "TGL_CETAK", AuditField::Day},
    {"CETA2_TGL", "TGL_CETAK2", AuditField::Day},    {"KONF_TGL", "TGL_KONF", AuditField::Day},
    {"IMP_TGL", "IMPORTTGL", AuditField::Day},       {"EXP_TGL", "EXPORTTGL", AuditField::Day},
    {"TGL_INPUT", "TGL_INPUT", AuditField::Day},     {"TGL_UBAH", "TGL_UBAH", AuditField::Day},
    {"TGL_HAPUS", "TGL_HAPUS", AuditField::Day},     {"CETAK_JAM", "JAM_CETAK", AuditField::Time},
    {"CETA2_JAM", "JAM_CETAK2", AuditField::Time},   {"KONF_JAM", "JAM_KONF", AuditField::Time},
    {"IMP_JAM", "IMPORTJAM", AuditField::Time},      {"EXP_JAM", "EXPORTJAM", AuditField::Time},
    {"JAM_INPUT", "JAM_INPUT", AuditField::Time},    {"JAM_UBAH", "JAM_UBAH", AuditField::Time},
    {"JAM_HAPUS", "JAM_HAPUS", AuditField::Time},
};

/// A refusal where another computer's latch keeps the users out and the user answered No.
Result<Value> AuditValue(const AuditField& audit, const Area& area, bool hash_if_missing) {
    if (area.Alias().isEmpty() || !area.Has(audit.field)) {
        return audit.kind == AuditField::Number ? Value(0)
               : audit.kind == AuditField::Day  ? Value(Date())
                                                : Value(" ");
    }
    if (audit.kind != AuditField::User) {
        return VOFieldGet(area, audit.field);
    }
    const bool is_entry = QLatin1String(audit.field) == u"INPUT_OLEH";
    const Result<QString> name = GetUserExOrAsk(area.Int(audit.field), kListStays.Text(), UserField::User,
                                                is_entry && hash_if_missing);
    VU_TRY(name);
    return Value(*name);
}

/// A text key matches every stored key that begins with it, as in a seek.
bool HasKey(const Area& area, const Value& key) {
    const Value current = area->KeyValue().ValueOr({});
    return key.IsText() && current.IsText() ? current.AsText().startsWith(key.AsText()) : current == key;
}

/// False where the row could not be read whole.
bool ShowCurrentRecord(Window& window, const Area& area) {
    if (auto* browser = dynamic_cast<BrowseHost*>(&window)) {
        return browser->GetData(false);
    }
    if (auto* host = dynamic_cast<ListHost*>(&window)) {
        host->GetData(area, {}, {});
    }
    return true;
}

bool GoToFirstRecord(const Area& area, const QString& order, const Value& key) {
    if (!order.isEmpty()) {
        VOSetOrder(area, order);
    } else if (area.Has("ID")) {
        VOSetOrder(area, "ID");
    }
    if (!GoTopOrAsk(area, kListStays.Text())) {
        return false;
    }
    if (order.isEmpty() || key.IsNil()) {
        return true;
    }
    return bool(SeekOrAsk(area, key, kListStays.Text()));
}

} // namespace

bool LVShowAllData(Window& window, const Area& area, const QString& order, Control* caption,
                   QProgressBar* bar, const Value& key) {
    if (!GoToFirstRecord(area, order, key)) {
        return false;
    }
    const int total = area->KeyCount().ValueOr(0);
    int count = 0;
    const auto show_progress = [&] {
        if (caption) {
            caption->Caption("Proses no. : " + CellText(count) + " / " + CellText(total));
        }
        if (bar && total > 0) {
            bar->setValue(int(qint64{count} * 100 / total));
        }
    };

    int next_paint = 0;
    while (!window.DialogEnded() && window.lContinueProcess && !area->Eof() &&
           (key.IsNil() || HasKey(area, key))) {
        if (count++ >= next_paint) {
            next_paint = count + count / kGrowthPerPaint;
            show_progress();
            // A command run meanwhile may go to its own record, in its own order.
            const int tag = area->Order();
            const table::RecNo record = area->Record();
            PumpEvents();
            if (window.DialogEnded()) {
                return true;
            }
            VOSetOrder(area, tag);
            if (!GotoOrAsk(area, record, kListStays.Text())) {
                return false;
            }
        }
        if (window.DialogEnded()) {
            return true;
        }
        const bool shown = ShowCurrentRecord(window, area);
        if (window.DialogEnded()) {
            return true;
        }
        if (!shown) {
            return false;
        }
        if (!SkipOrAsk(area, kListStays.Text())) {
            return false;
        }
    }
    if (count > 0) {
        show_progress();
    }
    if (bar && total > 0 && window.lContinueProcess && !window.DialogEnded()) {
        bar->setValue(100);
    }
    return true;
}

void LVUpdateOwnerBrowser(Window& window) {
    if (auto* browser = dynamic_cast<BrowseHost*>(window.Owner())) {
        browser->GetData(true);
    } else if (auto* watcher = dynamic_cast<RecordWatcher*>(window.Owner())) {
        watcher->LVUpdateOwnerBrowserOwner();
    }
}

void LVUpdate(ListHost& window, const Area& area, bool is_new, std::optional<ListViewItem> item,
              const Value& key, ListView* list) {
    if (!list) {
        return;
    }
    if (is_new) {
        item.reset();
    } else if (!item && list->GetColumn(kRecNoKey)) {
        item = list->GetItemAttributes(list->FindValueEx(area->Record(), kRecNoKey));
    } else if (!item) {
        item = list->GetSelectedItem();
    }
    if (item) {
        item->Focused = true;
    }
    window.GetData(area, item, is_new ? key : Value());
    list->EnsureVisible(item ? item->ItemIndex : list->ItemCount());
}

bool LVI_FillDBSecure(ListViewItem& item, const Area& area, bool hash_if_missing) {
    for (const AuditField& audit : kAuditFields) {
        const Result<Value> value = AuditValue(audit, area, hash_if_missing);
        if (!value) {
            return false;
        }
        item.SetValue(*value, audit.column);
    }
    return true;
}
