#pragma once

#include <QTreeView>

#include "data/position.h"
#include "ui/framework/control.h"
#include "ui/lists/list_column.h"
#include "ui/lists/list_owner.h"

class ImageList;
class ListModel;

enum SortDirection { kNotSorted, kAscending, kDescending };
/// For Sorting, in the place of a column: the order in which the rows were added.
inline const QString kGoingToOriginal = "GOINGTOORIGINAL_99999";

/// Which part of a cell's text is compared.
enum FindMode { kFindLeft = 1, kFindMid, kFindRight };

struct FindOptions {
    bool select = true;                      ///< the row found, and scroll to it
    std::optional<bool> deselect_first = {}; ///< as `select`, unless given
    bool partial = false;                    ///< kFindLeft: the cell need only begin with the text
    bool ignore_case = false;
    int start = 1;
    int mode = kFindLeft;
    int mid_start = 1;
};

/// Which rows ReturnAllSelected takes, and what it returns of them.
struct RowChoice {
    Area area = ""; ///< if named, it moves to each row's record; a row whose record is gone is left out
    bool lock = false;
    QString column = kRecNoKey; ///< or kListViewItemIndex
    bool checked = true;
    bool selected_if_none = true;
    bool all = false;
    std::function<bool(const ListViewItem&)> filter = {};
    QString if_not = kStepNotDone.Text(); ///< what No leaves where another computer keeps a record out
};

/// The list control: rows of typed values under named columns. Rows and columns count from 1; a "position"
/// is the number of those that come before, and none means the end. Its window hears from it as a ListOwner.
class ListView : public ControlOf<QTreeView> {
public:
    using Item = ListViewItem;
    using Position = std::optional<int>;

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    QString NameSym() const { return Name(); }
    void NameSym(const QString& name) { setObjectName(name); }

    // Style

    void Add3Images();
    /// What the rows' ImageIndex counts in. The images must outlive the list.
    void SmallImageList(const ImageList& images);
    void FullRowSelect(bool on) { setSelectionBehavior(on ? SelectRows : SelectItems); }
    void SingleSelection(bool on) { setSelectionMode(on ? QTreeView::SingleSelection : ExtendedSelection); }
    /// Whether a click on a caption sorts. Only then must a column's values be of one type.
    void SortHeader(bool on);
    bool CheckBoxes() const;
    void CheckBoxes(bool on);
    void EnableNumbering(bool on);
    void DisableIfNoLVI(bool on);
    /// True lets disabled rows be selected.
    bool DisableItemFocus() const;
    void DisableItemFocus(bool on);
    QColor BackgroundColor() const { return palette().color(QPalette::Base); }
    const ImageList& HeaderImageList() const;
    /// The images must outlive the list.
    void HeaderImageList(const ImageList& images);
    /// Image 0 is none.
    void SetHeaderImage(int column, int image, bool on_left = false);

    // Columns

    /// The width is in letters "M". Null while columns are only being declared.
    ListViewColumn* NewLVColumn(const QString& name, const Bilingual& caption, int width,
                                int alignment = kColumnLeft, const CellLook& look = {});
    ListViewColumn* NewLVColumnEx(const QString& name, const Bilingual& caption, int width, int alignment,
                                  Position position, const CellLook& look = {});
    /// Creates the column even while the others are being declared.
    ListViewColumn* NewLVColumnEx2(const QString& name, const Bilingual& caption, int width, int alignment,
                                   Position position, const CellLook& look = {});
    ListViewColumn& AddColumn(const ListViewColumn& column) { return InsertColumn(column, {}); }
    ListViewColumn& InsertColumn(const ListViewColumn& column, Position position);
    void CopyAllColumns(const ListView& other);
    bool DeleteColumn(const ListViewColumn& column);
    bool DeleteColumnEx(const ColumnKey& column);
    void DeleteAllColumn();

    int ColumnCount() const { return int(Columns().size()); }
    const std::vector<ListViewColumn>& Columns() const;
    const std::vector<ListViewColumn>& aColumn() const { return Columns(); }
    /// Null when there is none; good until a column is added or deleted.
    ListViewColumn* GetColumn(const ColumnKey& column);
    /// 0 when there is none.
    int GetColumnID(const QString& name) const;
    int FindColumnEx(const QString& name) const { return GetColumnID(name); }
    void SetColumnWidth(const ColumnKey& column, int letters);
    void SetColumnCaption(const ColumnKey& column, const QString& caption);
    /// How many letters "M" reach across the list.
    int MaxLVColumnWidth() const;
    /// Fits every column that is not hidden.
    void AutoSize();

    // Ready-made columns

    void AddLVEntryColumn();
    void AddLVEditColumn();
    void AddLVDeleteColumn();
    void AddLVKonfirmasiColumn(); ///< who confirmed the record, and when
    void AddLVPrintColumn();
    void AddLVRecNoColumn();
    void AddLVNotAllowDeleteColumn();
    void AddLVNoCounterColumn(int width = 5);
    /// From then on a row's colours are its values kLVItemTextColor and kLVItemBkColor.
    void AddLVColorColumn();
    /// Entry, edit, deletion (while deleted records are shown) and record number.
    void Add3DefaultColumn();
    void DeleteLVEntryColumn() { DeleteColumns({"INPUT_OLEH", "TGL_INPUT", "JAM_INPUT"}); }
    void DeleteLVEditColumn() { DeleteColumns({"UBAH_OLEH", "TGL_UBAH", "JAM_UBAH"}); }
    void DelRecNoColumn() { DeleteColumnEx(kRecNoKey); }
    void DelEntryColumn() { DeleteColumns({"ENTRYDATE", "ENTRYTIME", "ENTRYBY"}); }
    void DelEditColumn() { DeleteColumns({"LTEDITDATE", "LTEDITTIME", "LTEDITBY"}); }
    void DelDeleteColumn() { DeleteColumns({"DELETEDATE", "DELETETIME", "DELETEBY"}); }

    // The user's own layout

    /// While on, new columns are only declared. Setting it forgets those declared so far.
    bool SetableColumn() const { return setable_column_; }
    void SetableColumn(bool on);
    /// Creates the declared columns, in the stored order and widths.
    void LVSetableColumnShow();
    /// The declared width, or `fallback` if that is 0; 0 for a column that was not declared.
    int LVSetableColumnWidth(const QString& name, int fallback = 0) const;
    /// Applies the stored mark colour, background and font. A list does so when it gets its name.
    void SetFromRegistry();

    // Rows

    int ItemCount() const { return int(aDataLV().size()); }
    const std::vector<ListRow>& aDataLV() const;
    /// Replaces the rows, which must fit the columns, as Refresh does.
    void aDataLV(std::vector<ListRow> rows);
    void AddItem(Item item, const ::Value& id = 0, const CellLook& look = {});
    /// The row also goes into `copies`, if given; and only there without `show`.
    void InsertItem(Item item, Position position, const ::Value& id = 0, std::optional<int> order_key = {},
                    const CellLook& look = {}, std::vector<ListRow>* copies = nullptr, bool show = true);
    /// Nothing when there is no such row.
    std::optional<Item> GetItemAttributes(int row) const;
    /// The same, with the texts that the row was given.
    std::optional<Item> GetItemAttributesEx(int row) const;
    /// Writes the row of the item's ItemIndex. What `look` leaves unset stays.
    void SetItemAttributes(const Item& item, const CellLook& look = {});
    ::Value GetID(int row) const { return aDataLV().at(row - 1).id; }
    bool DeleteItem(int row);
    void DeleteAll(bool reset_sort_image = true);
    /// Takes all rows out and puts them in again, counted afresh and the first one selected.
    void Refresh() { aDataLV(aDataLV()); }
    void MovingItemUp() { MoveSelectedItem(-1); }
    void MovingItemDown() { MoveSelectedItem(1); }

    // Check marks

    bool IsChecked(int row) const;
    int CheckBoxSelected() const { return CheckBoxes() ? checked_count_ : 0; }
    void ItemStateChanged(int row, int state);
    void CheckAllItems(bool checked) override;

    // Selection

    std::vector<int> SelectedRows() const;
    int SelectedCount() const { return int(SelectedRows().size()); }
    /// The first one.
    std::optional<Item> GetSelectedItem() const { return GetNextItem(0); }
    /// The first selected row below that one.
    std::optional<Item> GetNextItem(int after_row) const;
    /// Nothing when a record could not be locked, or another computer's latch kept a row's record out and the
    /// user answered No (the box saying `if_not`); the area then holds no locks.
    std::optional<std::vector<::Value>> ReturnAllSelected(const RowChoice& choice = {});
    void DeselectAll();
    /// Selects the row that has taken the place of a deleted one.
    void NewSelection(const std::optional<Item>& deleted);
    void SetFocusOnItem(std::optional<Item> item);
    void SetFocusOnFirstItem();
    void SetFocusOnSelectedItem();
    /// With `partly`, a row that shows in part stays where it is.
    void EnsureVisible(int row, bool partly = false);
    int ItemsPerPage() const;
    /// Whether the mouse pointer is on a row.
    bool IsClickOnItem() const;

    // Finding and sorting

    /// The first row that matches, or 0. A column that does not exist ends the program.
    int FindValueEx(const ::Value& value, const ColumnKey& column, const FindOptions& options = {});
    int FindValueEx(const std::function<bool(const ListRow&)>& matches, const FindOptions& options = {});
    bool FindValue(const ::Value& value, const ColumnKey& column, const FindOptions& options = {});
    /// Without a direction: wOrder for a new column, and the other way round for the one sorted last.
    void Sorting(const QString& column, SortDirection direction = kNotSorted);
    /// -1, 0 or 1, by the items' texts.
    static int ListViewSort(const Item& first, const Item& second, const QString& column, bool ascending);

    // The context menu

    using Control::ContextMenu;
    /// Adds the list tools to it. A list without a menu has no record keys either.
    void ContextMenu(std::unique_ptr<gui::Menu> menu);
    void MenuContextAdd(bool separator_first, int id, const QString& caption);
    void MenuContextEnable(int id) { EnableCommand(id, true); }
    void MenuContextDisable(int id) { EnableCommand(id, false); }
    void MenuContextDelete(int id);
    void DisableColumnConfig(bool disable);
    /// Runs a ListTool.
    void LVMenuEvent(int id);
    void UserSetItemBackgroundEx(const QColor& color);
    /// These ask the user, and store the choice.
    void UserSetMarkColor();
    void UserSetBackground();
    void UserSetFont();

    /// Always created hidden, whatever the stored layout says.
    QStringList aColumnHide;
    QString symOldSortColumn;
    SortDirection wOldSortType = kNotSorted;
    SortDirection wOrder = kAscending;
    /// Set by every change of the rows, and never cleared by the list.
    bool DataChanged = false;
    /// DeleteAll shows its progress when there are many rows.
    bool ShowBoxDelete = false;
    bool lDoubleClickChangeIcon = false;
    /// True during the insertion and the deletion that make a move.
    bool lOnMovingItem = false;
    bool lSetFontFromRegistry = false;
    /// Enter runs Item_Select.
    bool EnterToSelect = false;
    /// The focus comes back to the list after the add, insert and edit keys.
    bool KeyInsertEditSetFocus = true;
    /// Ctrl+U and Ctrl+D move the selected row.
    bool AllowMovingItem = true;

    void PostCreate() override { SetFromRegistry(); }
    bool SelectOnEnter() override { return EnterToSelect && Item_Select(); }
    void PrepareContextMenu(QPoint at) override;
    void MenuEvent(int id) override { LVMenuEvent(id); }

protected:
    /// Runs the list's command; false when there is none.
    virtual bool Item_Select() { return RunCommand(); }
    /// Posted after deletions.
    virtual void ItemsDeleted() {}

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum Check { kSelectionCheck = 1, kCountCheck = 2, kDeletionNotice = 4 };

    ListOwner& Hooks() const;
    void PostChecks(int checks);
    void CheckSelectionChange(bool always);
    void CheckItemCount();
    bool DispatchKeyDown(const QKeyEvent& key);
    bool DispatchRecordKey(const QKeyEvent& key);

    int LetterWidth(int letters) const;
    void DeleteColumns(const QStringList& names);

    Item ItemOf(const ListRow& row, int index) const;
    void FillRow(ListRow& row, const Item& item, const CellLook& look) const;
    void CheckTypes(const ListRow& row);
    void StoreRow(ListRow row, int position);
    void Renumber(int first_row, int shift);
    bool DeletesWithProgress() const;
    void DeleteAllWithProgress();
    void MoveSelectedItem(int step);

    bool IsSelected(int row) const;
    void ShowSelection(const Item& item);
    void ContextMenuAdditionalInit();
    void EnableCommand(int id, bool enable);
    bool IsToolUsable(int id) const;

    ListModel* model_;
    std::vector<::Value::Type> column_types_;
    std::vector<ListViewColumn> declared_;
    QColor mark_color_{187, 255, 187};
    int sort_image_column_ = 0, checked_count_ = 0, posted_checks_ = 0;
    int last_selected_ = 0, last_selected_count_ = 0;
    bool last_empty_ = true;
    bool setable_column_ = false, numbering_ = false, item_colors_ = false;
    bool disable_if_empty_ = false, disable_column_config_ = false;
};
