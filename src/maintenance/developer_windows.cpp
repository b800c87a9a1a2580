#include "maintenance/developer_windows.h"

#include <QHeaderView>

#include "foundation/globals.h"
#include "foundation/system_info.h"
#include "maintenance/win_db_info.h"
#include "platform/system/facilities.h"
#include "platform/table/aliases.h"
#include "ui/framework/wait_boxes.h"

namespace {

constexpr int kMostRegistrations = 2000;

constexpr struct {
    const char *name, *caption;
    int width;
} kMemoryColumns[] = {
    {"CREATEDBY", "Created By", 10},     {"DYNADDR", "Dyn.Addr.", 8},
    {"VARTYPE", "VarType", 10},          {"SIZE", "Size", 8},
    {"REFERENCE", "Reference", 8},       {"VALUE", "Value", 20},
    {"LASTVARTYPE", "Last VarType", 10}, {"LASTSIZE", "Last Size", 20},
};

QString BothWays(quintptr address) {
    return QString("%1  0x%2").arg(address).arg(address, 8, 16, QChar(u'0'));
}

QString LineOf(int position, const sys::MemoryRegistration& entry) {
    const QStringList columns{BothWays(entry.address), entry.type, QString::number(entry.size),
                              BothWays(entry.target), entry.name};
    return QString("%1. ").arg(position, 6) + (entry.byCompiler ? "Compiler       " : "RegisterKid()  ") +
           columns.join("  ");
}

} // namespace

WinDynamicInfo::WinDynamicInfo(QWidget* owner)
    : PlainDialog(owner, {"WinDynamicInfo", 393, 230, "Dynamic Memory Information",
                          gui::kCaption | gui::kSysMenu | gui::kModal | gui::kResizable}) {
    if (owner)
        move(owner->mapToGlobal(gui::ToPixels({8, 19}).topLeft()));
    const auto dump = sys::TheFacilities().MemoryDump(kMostRegistrations);
    if (!dump) {
        oDCLBDynamic.AddItem(dump.Error().text);
        return;
    }
    for (int position = 0; const sys::MemoryRegistration& entry : *dump) {
        ++position;
        if (!entry.name.contains("_CODEBLOCK"))
            oDCLBDynamic.AddItem(LineOf(position, entry));
    }
}

void WinDynamicInfo::ButtonDBInfo() {
    WinDBInfo(this).Show();
}

WinAppInfo::WinAppInfo(QWidget* owner)
    : PlainDialog(owner, {"WinAppInfo", 436, 253, "Application Info", gui::kDialog | gui::kTopmost}) {
    for (ListView* list : {&oDCLVInfo1, &oDCLVInfo2}) {
        list->SingleSelection(true);
        list->FullRowSelect(true);
        list->Add3Images();
    }
    oDCLVInfo1.setHeaderHidden(true);
    oDCLVInfo1.NewLVColumn("INFO1", "Info1", 25);
    oDCLVInfo1.NewLVColumn("MARK", "", 3, kColumnCenter);
    oDCLVInfo1.NewLVColumn("INFO2", "Info2", 100);
    for (const auto& [name, caption, width] : kMemoryColumns)
        oDCLVInfo2.NewLVColumn(name, caption, width);
}

void WinAppInfo::PostInit() {
    WinSearching searching(parentWidget());
    searching.Show();
    // No events are handled meanwhile: they might close one of the areas.
    for (int number = 0; const table::WorkArea* area : table::OpenAreas()) {
        MainInfoShow(QString("Checking WorkArea #%1...").arg(++number));
        QString subject = "DB: " + area->Alias();
        for (const table::RecNo record : area->LockedRecords())
            AddRow(std::exchange(subject, "..."), "RLock: " + QString::number(record));
    }
    const QString clipboard = VOClipboardGet().mid(1);
    AddRow("Clipboard", clipboard.isEmpty() ? " " : clipboard);
    MainInfoClear();
    PlainDialog::PostInit();
    searching.EndDialog();
}

void WinAppInfo::AddRow(const QString& subject, const QString& text) {
    oDCLVInfo1.AddItem({{"INFO1", subject}, {"MARK", ":"}, {"INFO2", text}});
}
