#include "windows/table/table_window.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>

#include "core/data/text_encoding.h"
#include "core/table/table_file.h"
#include "core/views/table/table_content.h"
#include "ui/message_boxes.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "ui/widget_colours.h"
#include "windows/table/table_drawing.h"
#include "windows/table/table_figures.h"

namespace oskaplot {

namespace {

const QString kCaption = QStringLiteral("OSKAPLOT 2001 - TABLE");

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The controls below the table: their rectangles in twips of the design client area.
struct TableControlDesign {
    const char* name;
    double left, top, width, height;
};
constexpr std::array<TableControlDesign, 7> kTableControls = {{
    {"noCupSymbolLabel", 120, 5280, 1425, 195},
    {"noCupSymbolList", 120, 5520, 1455, 984},
    {"clearButton", 1560, 5520, 612, 372},
    {"writeStatusLabel", 2280, 5580, 6468, 252},
    {"returnButton", 1680, 6120, 2292, 372},
    {"printButton", 4080, 6120, 2292, 372},
    {"writeFileButton", 6480, 6120, 2292, 372},
}};

QRect designRect(const char* name) {
    for (const TableControlDesign& d : kTableControls)
        if (std::string_view(d.name) == name) return twipsRect(d.left, d.top, d.width, d.height);
    return {};
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(designRect(name));
    return b;
}

void messageBox(QWidget* parent, const QString& title, const QString& text) {
    warnAsTyped(parent, title, text);
}

}  // namespace

TableWindow::TableWindow(const ViewContext& context)
    : ViewShell(context, kCaption, tableFigures().viewName),
      layout_(QSizeF(kTableDesignWidth, kTableDesignHeight)),
      warn_(messageBox) {
    setObjectName(QStringLiteral("Table"));
    resize(twipsSize(kTableDesignWidth, kTableDesignHeight));
    createControls();
    recordLayout();
    fillList();
    // The list would take the focus and show its first item as current, as if it were marked.
    returnButton_->setFocus();
}

void TableWindow::createControls() {
    // The window prints on its own surface; the controls lie on top of it.
    surface_ = new PictureBox(this);
    surface_->setObjectName(QString::fromLatin1(tableFigures().pictures.front().objectName));
    surface_->setGeometry(rect());
    surface_->setBackground(palette().color(QPalette::Base));
    surface_->setForeground(palette().color(QPalette::Text));
    connect(surface_, &PictureBox::resized, this, &TableWindow::redraw);
    addFigureMenu(surface_, tableFigures().pictures.front());

    noCupSymbolLabel_ = newCaptionLabel(QStringLiteral("NO CUPSYMBOL"), this);
    noCupSymbolLabel_->setObjectName(QStringLiteral("noCupSymbolLabel"));
    noCupSymbolLabel_->setGeometry(designRect("noCupSymbolLabel"));
    // Opaque, so the caption stays readable on the window's surface.
    noCupSymbolLabel_->setAutoFillBackground(true);
    noCupSymbolLabel_->setBackgroundRole(QPalette::Base);

    noCupSymbolList_ = new QListWidget(this);
    noCupSymbolList_->setObjectName(QStringLiteral("noCupSymbolList"));
    noCupSymbolList_->setGeometry(designRect("noCupSymbolList"));
    noCupSymbolList_->setSelectionMode(QAbstractItemView::MultiSelection);

    clearButton_ = button(this, "clearButton", QStringLiteral("clear"));
    writeStatusLabel_ = newCaptionLabel(QString(), this);
    writeStatusLabel_->setObjectName(QStringLiteral("writeStatusLabel"));
    writeStatusLabel_->setGeometry(designRect("writeStatusLabel"));
    returnButton_ = button(this, "returnButton", QStringLiteral("<<  FILE MENUE"));
    printButton_ = button(this, "printButton", QStringLiteral("PRINT TABLE"));
    writeFileButton_ = button(this, "writeFileButton", QStringLiteral("WRITE FILE ( *.TAB)"));

    // A table longer than the space above the list scrolls there, line by line.
    tableScrollBar_ = new QScrollBar(Qt::Vertical, this);
    tableScrollBar_->setObjectName(QStringLiteral("tableScrollBar"));
    tableScrollBar_->hide();
    connect(tableScrollBar_, &QScrollBar::valueChanged, this, &TableWindow::printTable);

    connect(clearButton_, &QPushButton::clicked, this, &TableWindow::clearList);
    connect(returnButton_, &QPushButton::clicked, this, &TableWindow::returnToMain);
    connect(printButton_, &QPushButton::clicked, this, &TableWindow::printWindow);
    connect(writeFileButton_, &QPushButton::clicked, this, &TableWindow::writeFile);
}

// The controls keep their horizontal place and width; only tops (and the list's height) follow
// the window's height.
void TableWindow::recordLayout() {
    layout_.record(noCupSymbolLabel_, ProportionalLayout::Top);
    layout_.record(noCupSymbolList_, ProportionalLayout::Top | ProportionalLayout::Height);
    for (QWidget* control : std::initializer_list<QWidget*>{
             printButton_, returnButton_, writeFileButton_, clearButton_, writeStatusLabel_})
        layout_.record(control, ProportionalLayout::Top);
    recordedPointSize_ = font().pointSizeF();
    recordedClientWidth_ = width();
}

void TableWindow::fillList() {
    for (const std::string& item : noCupSymbolListItems(context().data))
        noCupSymbolList_->addItem(utf8(item));
    const std::vector<bool> marks = noCupSymbolMarks(context().data);
    for (std::size_t i = 0; i < marks.size(); ++i)
        noCupSymbolList_->item(static_cast<int>(i))->setSelected(marks[i]);
}

std::vector<bool> TableWindow::listMarks() const {
    std::vector<bool> marks;
    for (int i = 0; i < noCupSymbolList_->count(); ++i)
        marks.push_back(noCupSymbolList_->item(i)->isSelected());
    return marks;
}

void TableWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    surface_->setGeometry(rect());  // resizing the surface clears it and redraws
}

// The outer width at creation: the design client width plus the frame the window has now,
// which the window system may report only once the window is shown.
int TableWindow::recordedOuterWidth() const {
    return recordedClientWidth_ + frameGeometry().width() - width();
}

void TableWindow::redraw() {
    layout_.restore(size());
    keepControlsInside();
    showWriteStatus();
    tableFont_ = font();
    tableFont_.setPointSizeF(
        tableFontPointSize(recordedPointSize_, recordedOuterWidth(), frameGeometry().width()));
    surface_->setCanvasFont(tableFont_);
    printTable();
}

// Narrower than its design, the window narrows the controls below the table in proportion, so
// the last button stays inside; where it is too low for a button's height, the button moves up.
void TableWindow::keepControlsInside() {
    const double narrowing = std::min(1.0, double(width()) / recordedClientWidth_);
    for (const TableControlDesign& design : kTableControls) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(design.name));
        const QRect designed = designRect(design.name);
        QRect r = control->geometry();
        r.setLeft(static_cast<int>(std::lround(designed.left() * narrowing)));
        r.setWidth(static_cast<int>(std::lround(designed.width() * narrowing)));
        if (r.bottom() >= height()) r.moveBottom(height() - 1);
        control->setGeometry(r);
    }
}

// The lines that fit above the "NO CUPSYMBOL" caption, from the scroll bar's line on.
void TableWindow::printTable() {
    const std::vector<PrintLine> lines =
        printedTable(context().data, context().decimalSeparator, context().today);
    const int lineHeight = QFontMetrics(tableFont_, &surface_->imageCanvas().image()).height();
    const int fitting = std::max(1, noCupSymbolLabel_->y() / std::max(1, lineHeight));
    const int total = static_cast<int>(lines.size());
    const QSignalBlocker quiet(tableScrollBar_);  // this is the printing its change asks for
    tableScrollBar_->setRange(0, std::max(0, total - fitting));
    tableScrollBar_->setPageStep(fitting);
    tableScrollBar_->setVisible(total > fitting);
    const int width = tableScrollBar_->sizeHint().width();
    tableScrollBar_->setGeometry(this->width() - width, 0, width, noCupSymbolLabel_->y());
    const int first = tableScrollBar_->value();
    const auto begin = lines.begin() + first;
    printTableText(surface_->canvas(), {begin, begin + std::min(fitting, total - first)});
    surface_->update();
}

void TableWindow::wheelEvent(QWheelEvent* event) {
    if (tableScrollBar_->isVisible())
        QCoreApplication::sendEvent(tableScrollBar_, event);
    else
        event->ignore();
}

void TableWindow::beforeReturn() {
    if (context().changeNoCupSymbolMarks)
        context().changeNoCupSymbolMarks(noCupSymbolMarksOf(context().data.file, listMarks()));
}

void TableWindow::writeFile() {
    const FileWriteResult result = writeTableFile(context().data, context().decimalSeparator);
    // Success is told in the window; a failure needs an answer, so it comes as a message.
    writeStatus_ =
        result.ok ? tr("written to %1").arg(utf8(displayPath(context().data.file.tableFilePath)))
                  : QString();
    showWriteStatus();
    if (!result.ok && warn_)
        warn_(this, kCaption,
              tr("The table file was not written.\n%1")
                  .arg(QString::fromStdString(displayPath(result.message))));
}

// The status fits its label, shortened in the middle of the path; the whole text is its tooltip.
void TableWindow::showWriteStatus() {
    writeStatusLabel_->setText(writeStatusLabel_->fontMetrics().elidedText(
        writeStatus_, Qt::ElideMiddle, writeStatusLabel_->width()));
    writeStatusLabel_->setToolTip(writeStatus_);
}

void TableWindow::clearList() {
    noCupSymbolList_->clearSelection();
}

QWidget* createTableWindow(const ViewContext& context) {
    return new TableWindow(context);
}

}  // namespace oskaplot
