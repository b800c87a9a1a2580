#include "ui/lists/key_help.h"

#include <QHeaderView>

#include "platform/gui/menu.h"
#include "ui/framework/images.h"

KeyHelp::KeyHelp(QWidget* owner, const KeyList& keys, const QString& name)
    : DialogWindow(owner, {name, 298, 114, "Key List"}) {
    setWindowIcon(NamedIcon("Icon_Setup"));
    oDCLVHelp.ContextMenu(nullptr);
    oDCLVHelp.AllowMovingItem = false;
    oDCLVHelp.SingleSelection(true);
    oDCLVHelp.SortHeader(false);
    oDCLVHelp.Add3Images();
    oDCLVHelp.NewLVColumn("KUNCI", "Key", 7);                  // kunci: key
    oDCLVHelp.NewLVColumn("SAMADENGAN", {}, 2, kColumnCenter); // sama dengan: equals
    oDCLVHelp.NewLVColumn("KETERANGAN", "Description", 39);
    oDCLVHelp.header()->setSectionResizeMode(oDCLVHelp.ColumnCount() - 1, QHeaderView::Stretch);
    for (const auto& [key, description] : keys) {
        oDCLVHelp.AddItem({{"KUNCI", "Key " + key}, {"SAMADENGAN", "="}, {"KETERANGAN", description}});
    }
}

void InstallKeyHelp() {
    FieldWindows::showKeyList = [](QWidget* owner, const KeyList& keys) { KeyHelp(owner, keys).Show(); };
}
