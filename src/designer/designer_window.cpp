#include "designer/designer_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextBlock>
#include <QToolBar>
#include <QTreeWidget>

#include "designer/parameter_form.h"
#include "foundation/boxes.h"
#include "foundation/language.h"
#include "platform/gui/font.h"
#include "platform/report/fault.h"
#include "platform/report/page_view.h"
#include "platform/system/files.h"
#include "ui/framework/images.h"

namespace {

constexpr int kPauseMilliseconds = 300;
constexpr QSize kRestoredSize(1280, 720);
constexpr int kFieldsWidth = 210, kPagesWidth = 520;
/// What a page may take of its pane, and the most that a narrow one is enlarged.
constexpr int kPageRoom = kPagesWidth - 50, kLargestZoom = 125;
constexpr QColor kMistakeLine(255, 215, 215), kMistakeText(170, 0, 0);

QWidget* Column(QWidget* growing, QWidget* below) {
    auto* column = new QWidget(growing->parentWidget());
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins({});
    layout->addWidget(growing, 1);
    layout->addWidget(below);
    return column;
}

int FittingZoom(const report::Document& document, int pixels_per_inch) {
    const int width = document.pageSize.width() * pixels_per_inch / report::kTwipsPerInch;
    return std::min(kLargestZoom, 100 * kPageRoom / std::max(1, width));
}

/// "N 15.2"
QString TypeText(const table::Field& field) {
    const QString type = QString("%1 %2").arg(char(field.type)).arg(field.length);
    return field.decimals ? type + '.' + QString::number(field.decimals) : type;
}

/// Without the layout's path, which the caption tells.
QString MistakeText(const Failure& failure) {
    const int line = report::LineOf(failure);
    if (line == 0)
        return failure.text;
    return Tr("Baris ", "Line ") + QString::number(line) +
           failure.text.mid(failure.text.indexOf(':', failure.path.size()));
}

} // namespace

DesignerWindow::DesignerWindow(const DesignCommand& command)
    : draft_(command),
      fields_(new QTreeWidget(this)),
      parameters_(new ParameterForm(this)),
      text_(new QPlainTextEdit(this)),
      outcome_(new QLabel(this)),
      pages_(new report::PageView(this)) {
    setWindowTitle(sys::FileNameOf(draft_.Path()) + "[*] - " + Tr("Design Laporan", "Report Design"));
    setWindowIcon(NamedIcon("Icon_CRPE"));
    Arrange();
    AddCommands();
    ListFields();
    draft_.UseOfficeSettings();

    if (const Result<QByteArray> stored = sys::ReadFile(draft_.Path())) {
        text_->setPlainText(QString::fromUtf8(*stored));
        Refresh();
    } else {
        ShowOutcome(stored.Error());
    }

    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMilliseconds);
    connect(&pause_, &QTimer::timeout, this, &DesignerWindow::Refresh);
    connect(text_, &QPlainTextEdit::textChanged, &pause_, qOverload<>(&QTimer::start));
    connect(parameters_, &ParameterForm::Edited, &pause_, qOverload<>(&QTimer::start));
    connect(text_, &QPlainTextEdit::modificationChanged, this, &QWidget::setWindowModified);
    text_->setFocus();
}

void DesignerWindow::Arrange() {
    text_->setFont(gui::NearestFont("Courier New", 9));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setTabChangesFocus(true);
    outcome_->setObjectName("Outcome");
    outcome_->setTextFormat(Qt::PlainText);
    outcome_->setWordWrap(true);
    outcome_->setMargin(4);
    fields_->setIndentation(fields_->indentation() / 2);

    auto* panes = new QSplitter(this);
    panes->addWidget(Column(fields_, parameters_));
    panes->addWidget(Column(text_, outcome_));
    panes->addWidget(pages_);
    panes->setStretchFactor(1, 1);
    panes->setSizes({kFieldsWidth, kRestoredSize.width() - kFieldsWidth - kPagesWidth, kPagesWidth});
    setCentralWidget(panes);
    resize(kRestoredSize);
}

void DesignerWindow::AddCommands() {
    QToolBar* tools = addToolBar(QString());
    tools->setMovable(false);
    tools->toggleViewAction()->setVisible(false);
    const auto add = [&](const QString& caption, const QKeySequence& key, std::function<void()> command) {
        tools->addAction(caption + " (" + key.toString() + ')', key, this, std::move(command));
    };
    add(Tr("Simpan", "Save"), Qt::CTRL | Qt::Key_S, [this] { Save(); });
    add(Tr("Segarkan", "Refresh"), Qt::Key_F5, [this] { Refresh(); });
    add(Tr("Ke kesalahan", "Go to error"), Qt::Key_F4, [this] { GoToMistake(); });
    add(Tr("Tutup", "Close"), Qt::CTRL | Qt::Key_W, [this] { close(); });
}

void DesignerWindow::ListFields() {
    fields_->setHeaderLabels({"Field", Tr("Tipe", "Type")});
    for (const DictionaryTable& table : draft_.Tables()) {
        auto* parent = new QTreeWidgetItem(fields_, {table.alias});
        const Result<table::Structure> fields = FieldsOf(table);
        parent->setToolTip(0, fields ? table.path : fields.Error().text);
        parent->setDisabled(!fields);
        for (const table::Field& field : fields ? *fields : table::Structure())
            new QTreeWidgetItem(parent, {field.name, TypeText(field)});
    }
    fields_->expandAll();
    fields_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    connect(fields_, &QTreeWidget::itemActivated, this, [this](const QTreeWidgetItem* item) {
        if (!item->parent())
            return;
        text_->insertPlainText(item->parent()->text(0) + '.' + item->text(0));
        text_->setFocus();
    });
}

void DesignerWindow::Refresh() {
    pause_.stop();
    Result<report::Job> job = draft_.Load(text_->toPlainText());
    if (!job)
        return ShowOutcome(job.Error());
    parameters_->Fill(job->layout.main.parameters);
    Result<report::Document> document = TrialPages(*job);
    if (!document)
        return ShowOutcome(document.Error());
    if (pages_->PageCount() == 0)
        pages_->Zoom(FittingZoom(*document, logicalDpiX()));
    pages_->SetDocument(*std::move(document));
    ShowOutcome({});
}

void DesignerWindow::ShowOutcome(const Status& outcome) {
    outcome_->setText(outcome ? Tr("Tidak ada kesalahan.", "No errors.") : MistakeText(outcome.Error()));
    QPalette colors = palette();
    if (!outcome)
        colors.setColor(QPalette::WindowText, kMistakeText);
    outcome_->setPalette(colors);

    QList<QTextEdit::ExtraSelection> marks;
    if (const int line = outcome ? 0 : std::min(report::LineOf(outcome.Error()), text_->blockCount())) {
        QTextEdit::ExtraSelection mark{QTextCursor(text_->document()->findBlockByNumber(line - 1))};
        mark.format.setBackground(kMistakeLine);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    text_->setExtraSelections(marks);
}

void DesignerWindow::GoToMistake() {
    Refresh();
    for (const QTextEdit::ExtraSelection& mark : text_->extraSelections())
        text_->setTextCursor(mark.cursor);
    text_->setFocus();
}

bool DesignerWindow::Save() {
    if (const Status saved = draft_.Save(text_->toPlainText()); !saved) {
        GoToMistake();
        BoxError(this, Tr("Laporan tidak disimpan.", "The report was not saved.") + '\n' +
                           MistakeText(saved.Error()));
        return false;
    }
    text_->document()->setModified(false);
    return true;
}

void DesignerWindow::closeEvent(QCloseEvent* event) {
    if (!text_->document()->isModified())
        return;
    const Reply reply =
        BoxAskEx(this, sys::FileNameOf(draft_.Path()), Tr("Simpan perubahan ?", "Save changes ?"),
                 BoxButtons::YesNoCancel, Reply::Yes);
    event->setAccepted(reply == Reply::No || (reply == Reply::Yes && Save()));
}
