// A list's creation and style, its keys and mouse, and what it tells its window.

#include "ui/lists/list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include "foundation/user_interface.h"
#include "ui/framework/images.h"
#include "ui/framework/menus.h"
#include "ui/framework/window.h"
#include "ui/lists/list_model.h"

namespace {

constexpr QSize kImageSize(16, 16);
constexpr int kNarrowestColumn = 4;

/// Can show a section's picture to the right of its caption.
class ListHeader : public QHeaderView {
public:
    ListHeader(const ListModel& model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(model) {
        setSectionsMovable(true);
        setMinimumSectionSize(kNarrowestColumn);
        setTextElideMode(Qt::ElideRight);
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int section) const override {
        QHeaderView::initStyleOptionForIndex(option, section);
        if (!option->icon.isNull() && model_.HasImageOnRight(section)) {
            option->direction = Qt::RightToLeft;
        }
    }

private:
    const ListModel& model_;
};

/// Makes every row high enough for a picture: all take the height of the first, which may have none.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo({0, kImageSize.height() + 1});
    }
};

struct Hook {
    const char* name;
    void (ListOwner::*call)(const QString&);
};

/// What a key does for the records of a list, provided that the context menu has the command.
struct RecordKey {
    int command;
    Hook hooks[2];
};

constexpr RecordKey kAddKey{
    kLVMenu1_Tambah_Data, {{"ButtonTambah", &ListOwner::ButtonTambah}, {"BtnTambah", &ListOwner::BtnTambah}}};
constexpr RecordKey kInsertKey{
    kLVMenu1_Tambah_Data, {{"ButtonInsert", &ListOwner::ButtonInsert}, {"BtnInsert", &ListOwner::BtnInsert}}};
constexpr RecordKey kEditKey{
    kLVMenu1_Koreksi_Data,
    {{"ButtonKoreksi", &ListOwner::ButtonKoreksi}, {"BtnKoreksi", &ListOwner::BtnKoreksi}}};
constexpr RecordKey kDeleteKey{
    kLVMenu1_Hapus_Data, {{"ButtonHapus", &ListOwner::ButtonHapus}, {"BtnHapus", &ListOwner::BtnHapus}}};

const RecordKey* RecordKeyFor(const QKeyEvent& key, const ListView& list) {
    switch (key.key()) {
        case Qt::Key_Insert:
            if (key.modifiers() & Qt::AltModifier) {
                return &kAddKey;
            }
            return list.SelectedCount() == 1 ? &kInsertKey : nullptr;
        case Qt::Key_Backspace: return list.SelectedCount() == 1 ? &kEditKey : nullptr;
        case Qt::Key_Delete: return list.SelectedCount() > 0 ? &kDeleteKey : nullptr;
        default: return nullptr;
    }
}

bool Allows(const gui::Menu* menu, int command) {
    const auto* ready_made = dynamic_cast<const ListMenu*>(menu);
    return ready_made ? ready_made->AllowsKey(command) : menu != nullptr;
}

} // namespace

ListView::ListView(QWidget* parent) : ControlOf(parent), model_(new ListModel(*this)) {
    setHeader(new ListHeader(*model_, this));
    setItemDelegate(new RowDelegate(this));
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(NoEditTriggers);
    setIconSize(kImageSize);
    header()->setFirstSectionMovable(true);
    SingleSelection(false);
    SortHeader(true);
    ContextMenu(std::make_unique<LVMenuEmpty>());

    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        const WaitPointer waiting;
        Sorting(Columns()[section].NameSym);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { PostChecks(kSelectionCheck); });
}

ListView::~ListView() {
    selectionModel()->disconnect(this);
}

// Style

void ListView::Add3Images() {
    SmallImageList(GlobalImageList());
}

void ListView::SmallImageList(const ImageList& images) {
    model_->images = &images;
    viewport()->update();
}

void ListView::SortHeader(bool on) {
    header()->setSectionsClickable(on);
}

void ListView::DisableIfNoLVI(bool on) {
    disable_if_empty_ = on;
    Enable(!on || ItemCount() > 0);
}

bool ListView::DisableItemFocus() const {
    return model_->select_disabled;
}

void ListView::DisableItemFocus(bool on) {
    model_->select_disabled = on;
    viewport()->update();
}

const ImageList& ListView::HeaderImageList() const {
    return *model_->header_images;
}

void ListView::HeaderImageList(const ImageList& images) {
    model_->header_images = &images;
    header()->viewport()->update();
}

void ListView::SetHeaderImage(int column, int image, bool on_left) {
    if (ListViewColumn* found = GetColumn(column)) {
        found->header_image_ = image;
        found->header_image_right_ = !on_left;
        model_->HeaderChanged(column - 1);
    }
}

// What the window is told

ListOwner& ListView::Hooks() const {
    static ListOwner deaf;
    auto* owner = dynamic_cast<ListOwner*>(Owner());
    return owner ? *owner : deaf;
}

void ListView::PostChecks(int checks) {
    const auto run = [this] {
        const int due = std::exchange(posted_checks_, 0);
        if (due & kSelectionCheck) {
            CheckSelectionChange(false);
        }
        if (due & kCountCheck) {
            CheckItemCount();
        }
        if (due & kDeletionNotice) {
            ItemsDeleted();
        }
    };
    if (posted_checks_ == 0) {
        QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
    }
    posted_checks_ |= checks;
}

void ListView::CheckSelectionChange(bool always) {
    const std::vector<int> selected = SelectedRows();
    const int first = selected.empty() ? 0 : selected.front();
    const int count = int(selected.size());
    const bool moved = std::exchange(last_selected_, first) != first || always;
    const bool resized = std::exchange(last_selected_count_, count) != count;
    if (moved) {
        Hooks().LVItemCheck(*this, first);
    }
    if (moved || resized) {
        Hooks().LVItemCheck2(*this);
    }
}

void ListView::CheckItemCount() {
    const bool empty = ItemCount() == 0;
    if (std::exchange(last_empty_, empty) == empty) {
        return;
    }
    Hooks().CheckLVState(*this);
    Hooks().CheckButtonState(*this);
    if (disable_if_empty_) {
        Enable(!empty);
    }
    if (empty) {
        Hooks().LVItemStateCheck(*this, 0, 0, ListEvent::LVDeleteAll);
    }
}

void ListView::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        CheckSelectionChange(true);
        Hooks().CheckLVState(*this);
    }
}

// Focus and mouse

void ListView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    Hooks().LVEvent(*this, ListEvent::LVGotFocus, nullptr, nullptr);
    const bool by_pointing =
        event->reason() == Qt::MouseFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!by_pointing && hasFocus()) {
        SetFocusOnSelectedItem();
    }
}

void ListView::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    Hooks().LVEvent(*this, ListEvent::LVLostFocus, nullptr, nullptr);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (std::optional<Item> item = GetSelectedItem(); item && lDoubleClickChangeIcon) {
        item->ImageIndex += item->ImageIndex > 1 ? -1 : 1;
        SetItemAttributes(*item);
    }
    const int row = indexAt(event->pos()).row() + 1;
    QTreeView::mouseDoubleClickEvent(event);
    Hooks().ListViewMouseButtonDoubleClick(*this, row, event->button());
}

bool ListView::IsClickOnItem() const {
    return indexAt(viewport()->mapFromGlobal(QCursor::pos())).isValid();
}

// Keys

void ListView::keyPressEvent(QKeyEvent* event) {
    if (!DispatchKeyDown(*event)) {
        QTreeView::keyPressEvent(event);
    }
}

bool ListView::DispatchKeyDown(const QKeyEvent& key) {
    if (DispatchRecordKey(key)) {
        return true;
    }
    if (!(key.modifiers() & Qt::ControlModifier)) {
        const int row = currentIndex().row() + 1;
        const bool toggles = key.key() == Qt::Key_Space && CheckBoxes() && row > 0;
        if (toggles && model_->IsSelectable(row - 1)) {
            ItemStateChanged(row, IsChecked(row) ? kUnchecked : kChecked);
        }
        return toggles;
    }
    switch (key.key()) {
        case Qt::Key_C: return Hooks().LVCopyClipboard(*this);
        case Qt::Key_U:
        case Qt::Key_D:
            if (AllowMovingItem) {
                key.key() == Qt::Key_U ? MovingItemUp() : MovingItemDown();
            }
            return AllowMovingItem;
        case Qt::Key_M: UserSetItemBackgroundEx(mark_color_); return true;
        default: return false;
    }
}

bool ListView::DispatchRecordKey(const QKeyEvent& key) {
    const RecordKey* record_key = RecordKeyFor(key, *this);
    if (!record_key || !Allows(ContextMenu(), record_key->command)) {
        return false;
    }
    for (const Hook& hook : record_key->hooks) {
        if (Window* owner = Owner()) {
            owner->ButtonsClick(hook.name, Name());
        }
        (Hooks().*hook.call)(Name());
    }
    if (KeyInsertEditSetFocus || record_key == &kDeleteKey) {
        SetFocusOnSelectedItem();
    }
    return true;
}
