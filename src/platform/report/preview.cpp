#include "platform/report/preview.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>

#include "platform/report/page_view.h"
#include "platform/report/printer_dialog.h"

namespace report {
namespace {

constexpr QSize kRestoredSize(980, 700);
constexpr int kGroupsWidth = 180, kSearchWidth = 170;
constexpr int kZooms[] = {PageView::kLeastZoom, 50, 75, 100, 125, 150, 200, 300, PageView::kMostZoom};

QString Percent(int zoom) {
    return QString::number(zoom) + '%';
}

} // namespace

Preview::Preview(QWidget* parent, Job job, Content content, PreviewOptions options)
    : QWidget(parent),
      job_(std::move(job)),
      content_(std::move(content)),
      options_(std::move(options)),
      tools_(new QToolBar(this)),
      view_(new PageView(this)),
      groups_(new QListWidget(this)),
      page_(new QSpinBox(this)),
      zoom_(new QComboBox(this)),
      search_(new QLineEdit(this)),
      notice_(new QLabel(this)) {
    setObjectName("Preview");
    setWindowTitle(job_.caption);
    AddOutputCommands();
    if (options_.groupTreeButton)
        AddGroupSwitch();
    AddPaging();
    AddZoom();
    AddSearch();

    auto* panes = new QSplitter(this);
    panes->addWidget(groups_);
    panes->addWidget(view_);
    panes->setStretchFactor(1, 1);
    panes->setSizes({kGroupsWidth, kRestoredSize.width() - kGroupsWidth});
    groups_->setVisible(options_.groupTree);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(tools_);
    column->addWidget(panes, 1);

    view_->addActions(actions());
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(view_, &PageView::Changed, this, &Preview::ShowPlace);
    connect(groups_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            view_->GoToPage(view_->Shown().bookmarks[row].page, view_->Shown().bookmarks[row].top);
    });
    ShowPages();
    // Not the view's own setFocus: while this is still a child of its owner, that would take the focus out
    // of the owner's fields, and the owner would get it back on the wrong one.
    setFocusProxy(view_);
}

Preview* Preview::Open(QWidget* owner, Job job, Content content, PreviewOptions options) {
    auto* preview = new Preview(owner, std::move(job), std::move(content), std::move(options));
    preview->setWindowFlags(Qt::Window);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setAttribute(Qt::WA_QuitOnClose, false);
    preview->resize(kRestoredSize);
    preview->showMaximized();
    preview->raise();
    preview->activateWindow();
    preview->setFocus();
    return preview;
}

void Preview::ShowTools(bool shown) {
    tools_->setVisible(shown);
}

void Preview::Print() {
    PrintingDevice device = job_.Device();
    if (!AskForPrinter(this, device, PrinterQuestion::Print, job_.language))
        return;
    job_.printer = device;
    ShowPages();
    if (const Status printed = job_.Print(content_, device.GetDevMode().copies); !printed)
        options_.showFailure(this, printed.Error());
}

void Preview::Export() {
    options_.exportTo(this, job_, content_);
}

void Preview::PageSetup() {
    PrintingDevice device = job_.Device();
    if (!device.Setup(this, job_.language))
        return;
    job_.printer = device;
    ShowPages();
}

void Preview::Refresh() {
    Result<Content> content = job_.Read();
    if (!content)
        return options_.showFailure(this, content.Error());
    content_ = *std::move(content);
    ShowPages();
}

QString Preview::Say(const QString& indonesian, const QString& english) const {
    return InLanguage(job_.language, indonesian, english);
}

QAction* Preview::AddCommand(const QString& name, const QString& caption, const QKeySequence& key,
                             std::function<void()> command) {
    QAction* action = tools_->addAction(caption, this, std::move(command));
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setAutoRepeat(false);
    action->setToolTip(caption + " (" + key.toString(QKeySequence::NativeText) + ')');
    addAction(action);
    return action;
}

void Preview::AddOutputCommands() {
    if (options_.closeButton)
        AddCommand("Close", Say("Tutup", "Close"), Qt::Key_Escape, [this] { close(); });
    if (options_.printButton)
        AddCommand("Print", Say("Cetak", "Print"), Qt::CTRL | Qt::Key_P, [this] {
            if (options_.mayPrint())
                Print();
        });
    if (options_.setupButton)
        AddCommand("Setup", Say("Atur Printer", "Printer Setup"), Qt::CTRL | Qt::Key_U,
                   [this] { PageSetup(); });
    if (options_.exportButton)
        AddCommand("Export", "Export", Qt::CTRL | Qt::Key_E, [this] { Export(); });
    if (options_.refreshButton)
        AddCommand("Refresh", Say("Segarkan", "Refresh"), Qt::Key_F5, [this] { Refresh(); });
    tools_->addSeparator();
}

void Preview::AddGroupSwitch() {
    QAction* action = AddCommand("Groups", Say("Grup", "Groups"), Qt::CTRL | Qt::Key_G,
                                 [this] { groups_->setVisible(groups_->isHidden()); });
    action->setCheckable(true);
    action->setChecked(options_.groupTree);
}

void Preview::AddPaging() {
    const auto add_move = [this](const QString& name, const QString& caption, QKeyCombination key,
                                 QStyle::StandardPixmap icon, std::function<int()> target) {
        AddCommand(name, caption, key, [this, target] {
            view_->GoToPage(target());
        })->setIcon(style()->standardIcon(icon));
    };
    add_move("First", Say("Halaman pertama", "First page"), Qt::CTRL | Qt::Key_Home,
             QStyle::SP_MediaSkipBackward, [] { return 0; });
    add_move("Previous", Say("Halaman sebelumnya", "Previous page"), Qt::CTRL | Qt::Key_PageUp,
             QStyle::SP_MediaSeekBackward, [this] { return view_->CurrentPage() - 1; });
    tools_->addWidget(page_);
    add_move("Next", Say("Halaman berikutnya", "Next page"), Qt::CTRL | Qt::Key_PageDown,
             QStyle::SP_MediaSeekForward, [this] { return view_->CurrentPage() + 1; });
    add_move("Last", Say("Halaman terakhir", "Last page"), Qt::CTRL | Qt::Key_End,
             QStyle::SP_MediaSkipForward, [this] { return view_->PageCount() - 1; });
    tools_->addSeparator();

    page_->setObjectName("Page");
    page_->setButtonSymbols(QSpinBox::NoButtons);
    page_->setAlignment(Qt::AlignCenter);
    page_->setKeyboardTracking(false);
    connect(page_, &QSpinBox::valueChanged, this, [this](int page) { view_->GoToPage(page - 1); });
}

void Preview::AddZoom() {
    for (const int zoom : kZooms)
        zoom_->addItem(Percent(zoom), zoom);
    zoom_->setObjectName("Zoom");
    zoom_->setToolTip("Zoom (+, -)");
    tools_->addWidget(zoom_);
    tools_->addSeparator();
    connect(zoom_, &QComboBox::activated, this, [this] { view_->Zoom(zoom_->currentData().toInt()); });
}

void Preview::AddSearch() {
    search_->setObjectName("SearchText");
    search_->setPlaceholderText(Say("Cari teks (Ctrl+F)", "Find text (Ctrl+F)"));
    search_->setMaximumWidth(kSearchWidth);
    tools_->addWidget(search_);
    AddCommand("Search", Say("Cari", "Search"), Qt::Key_F3, [this] { Search(); });
    notice_->setObjectName("Notice");
    tools_->addWidget(notice_);

    auto* find = new QShortcut(Qt::CTRL | Qt::Key_F, this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] { search_->setFocus(Qt::ShortcutFocusReason); });
    connect(search_, &QLineEdit::returnPressed, this, &Preview::Search);
    connect(search_, &QLineEdit::textChanged, notice_, &QLabel::clear);
}

void Preview::Search() {
    if (search_->text().isEmpty())
        return search_->setFocus();
    notice_->setText(view_->SearchForText(search_->text()) ? "" : Say("Tidak ditemukan", "Not found"));
}

void Preview::ShowPages() {
    groups_->clear();
    view_->SetDocument(job_.Pages(content_));
    if (options_.groupTree || options_.groupTreeButton) {
        for (const Bookmark& bookmark : view_->Shown().bookmarks)
            groups_->addItem(bookmark.title);
    }
}

void Preview::ShowPlace() {
    const QSignalBlocker quiet(page_);
    page_->setRange(1, view_->PageCount());
    page_->setSuffix(" / " + QString::number(view_->PageCount()));
    page_->setValue(view_->CurrentPage() + 1);
    zoom_->setPlaceholderText(Percent(view_->Zoom())); // for a zoom between those of the list
    zoom_->setCurrentIndex(zoom_->findData(view_->Zoom()));
}

} // namespace report
