#include "windows/table/table_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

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

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect rect) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(rect);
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
    noCupSymbolLabel_->setGeometry(twipsRect(120, 5280, 1425, 195));
    // Opaque, so the caption stays readable where a long table runs on behind it.
    noCupSymbolLabel_->setAutoFillBackground(true);
    noCupSymbolLabel_->setBackgroundRole(QPalette::Base);

    noCupSymbolList_ = new QListWidget(this);
    noCupSymbolList_->setObjectName(QStringLiteral("noCupSymbolList"));
    noCupSymbolList_->setGeometry(twipsRect(120, 5520, 1455, 984));
    noCupSymbolList_->setSelectionMode(QAbstractItemView::MultiSelection);

    clearButton_ =
        button(this, "clearButton", QStringLiteral("clear"), twipsRect(1560, 5520, 612, 372));
    returnButton_ = button(this, "returnButton", QStringLiteral("<<  FILE MENUE"),
                           twipsRect(1680, 6120, 2292, 372));
    printButton_ = button(this, "printButton", QStringLiteral("PRINT TABLE"),
                          twipsRect(4080, 6120, 2292, 372));
    writeFileButton_ = button(this, "writeFileButton", QStringLiteral("WRITE FILE ( *.TAB)"),
                              twipsRect(6480, 6120, 2292, 372));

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
    for (QWidget* control : {printButton_, returnButton_, writeFileButton_, clearButton_})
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
    tableFont_ = font();
    tableFont_.setPointSizeF(
        tableFontPointSize(recordedPointSize_, recordedOuterWidth(), frameGeometry().width()));
    surface_->setCanvasFont(tableFont_);
    drawFigure(tableFigures().pictures.front(), surface_->canvas());
    surface_->update();
}

void TableWindow::beforeReturn() {
    if (context().changeNoCupSymbolMarks)
        context().changeNoCupSymbolMarks(noCupSymbolMarksOf(context().data.file, listMarks()));
}

void TableWindow::writeFile() {
    const FileWriteResult result = writeTableFile(context().data, context().decimalSeparator);
    if (!result.ok && warn_)
        warn_(this, kCaption,
              tr("The table file was not written.\n%1")
                  .arg(QString::fromStdString(displayPath(result.message))));
}

void TableWindow::clearList() {
    noCupSymbolList_->clearSelection();
}

QWidget* createTableWindow(const ViewContext& context) {
    return new TableWindow(context);
}

}  // namespace oskaplot
