#include "ui/lists/win_init_db_new.h"

WinInitDBNew::WinInitDBNew(QWidget* owner)
    : DatabaseWindow(owner, {"WinInitDBNew", 354, 241, "Initialize DB", gui::kModeless | gui::kNoWait}) {
    setWindowIcon(NamedIcon("Icon_Setup"));
    oDCListView1.Add3Images();
    oDCListView1.FullRowSelect(true);
    oDCListView1.NewLVColumn("KETERANGAN", {"Keterangan", "Description"}, 60);
}

WinInitDBNew* WinInitDBNew::Open(QWidget* owner) {
    // The owner may be the start's progress box, which would take the list along before anyone has read it.
    while (owner && owner->parentWidget())
        owner = owner->parentWidget();
    auto* window = new WinInitDBNew(owner);
    connect(window, &Form::Closed, window, &QObject::deleteLater);
    window->Show();
    return window;
}

void WinInitDBNew::ShowChange(const QString& text) {
    oDCListView1.AddItem({{"KETERANGAN", text}});
    oDCListView1.EnsureVisible(oDCListView1.ItemCount());
    oDCInfo2.Caption(text);
}
