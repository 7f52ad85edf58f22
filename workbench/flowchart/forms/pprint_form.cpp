/*
 * Runs the modal print dialog, in which the document on the screen is itself the preview. The
 * constructor builds the widgets, opens a TPrintPreview on the document and measures the default
 * printer, then connects the choices, check boxes and scroll bars. Choosing a printer turns its
 * printable area into the preview's page limits. print() sets up a printer in the same way and
 * paints between BeginPrinting and EndPrinting. Closing goes through done(), which stops the nudge
 * timer before it closes the preview.
 */
#include "flowchart/forms/pprint_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/common_services.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/forms/dialog_widgets.h"
#include "flowchart/paint/flowchart_painter.h"

namespace {

// Printers render at one resolution whatever their driver, so page sizes are the same
// everywhere.
constexpr int kPrinterDpi = 600;

}  // namespace

QString TPPrintForm::pdfPrinterName() { return q("Fichier PDF"); }

// Reads the flag held by the document and does not ask the system again.
bool TPPrintForm::noPrinter(const TOBox& box, bool show) {
  if (box.PrinterPresent) return false;
  if (show) ShowMsg(kNoPrinterMessage, 2);
  return true;
}

void TPPrintForm::Go(TOBox& box, int left, int top, QWidget* parent) {
  if (noPrinter(box, true)) return;
  TPPrintForm form(box, left, top, parent);
  form.exec();
}

TPPrintForm::TPPrintForm(TOBox& box, int left, int top, QWidget* parent) : QDialog(parent), box_(box) {
  setWindowTitle(q("Imprimer l'organigramme"));
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  setStyleSheet(QStringLiteral("QDialog { background: white; }"));
  move(left, top);
  auto* layout = new QVBoxLayout(this);
  auto* printers = new QGroupBox(q(" Imprimante à utiliser "), this);
  auto* pl = new QVBoxLayout(printers);
  auto* printerGroup = new QButtonGroup(this);
  QStringList names = QPrinterInfo::availablePrinterNames();
  names.append(pdfPrinterName());
  // A button's group id, its place in rgImprim and printerIndex_ are the same number. The PDF
  // entry comes last and setupPrinter knows it by that position: with two system printers the ids
  // are 0 and 1, and PDF is 2.
  for (int i = 0; i < names.size(); ++i) {
    auto* b = new QRadioButton(names[i], printers);
    rgImprim.push_back(b);
    printerGroup->addButton(b, i);
    pl->addWidget(b);
  }
  layout->addWidget(printers);
  auto* page = new QGroupBox(q(" Mise en page "), this);
  auto* pg = new QGridLayout(page);
  auto* scales = new QGroupBox(q(" Echelle "), page);
  auto* sl = new QVBoxLayout(scales);
  auto* scaleGroup = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    rgEchelle[static_cast<size_t>(i)] = new QRadioButton(q(PrintScales()[static_cast<size_t>(i)].entry), scales);
    scaleGroup->addButton(rgEchelle[static_cast<size_t>(i)], i);
    sl->addWidget(rgEchelle[static_cast<size_t>(i)]);
  }
  pg->addWidget(scales, 0, 0, 3, 1);
  const Qt::ArrowType arrows[] = {Qt::RightArrow, Qt::LeftArrow, Qt::UpArrow, Qt::DownArrow};
  // Row and column for each tag: the arrows form a cross beside the scale box, which fills column
  // 0.
  const int cells[4][2] = {{1, 3}, {1, 1}, {0, 2}, {2, 2}};
  timer_ = new QTimer(this);
  timer_->setInterval(200);
  // The timeout carries no tag, so the arrow being held is remembered in direction_. At 200 ms a
  // held arrow moves the flowchart about five times a second.
  connect(timer_, &QTimer::timeout, this, [this] { NudgeModules(box_, direction_, true, true); });
  for (int tag = 0; tag < 4; ++tag) {
    auto* b = new QToolButton(page);
    b->setArrowType(arrows[tag]);
    position[static_cast<size_t>(tag)] = b;
    pg->addWidget(b, cells[tag][0], cells[tag][1]);
    // The first move comes at once, so a short click moves the modules one step; the timer adds
    // the repeats until release.
    connect(b, &QToolButton::pressed, this, [this, tag] {
      direction_ = tag;
      NudgeModules(box_, tag, true, true);
      timer_->start();
    });
    connect(b, &QToolButton::released, timer_, &QTimer::stop);
  }
  sbH = new QScrollBar(Qt::Horizontal, page);
  sbV = new QScrollBar(Qt::Vertical, page);
  pg->addWidget(sbH, 3, 0, 1, 4);
  pg->addWidget(sbV, 0, 4, 3, 1);
  layout->addWidget(page);
  cbEnCoul = new QCheckBox(q("Imprimer en couleur"), this);
  cbGras = new QCheckBox(q("Imprimer en gras"), this);
  layout->addWidget(cbEnCoul);
  layout->addWidget(cbGras);
  auto* buttons = new QHBoxLayout;
  bConfigPrinter = new QToolButton(this);
  bConfigPrinter->setText(q("Configurer"));
  bConfigPrinter->setToolTip(q("Configurer l'imprimante"));
  bPrint = new QToolButton(this);
  bPrint->setText(q("Imprimer"));
  bPrint->setToolTip(q("Imprimer"));
  bClose = new QToolButton(this);
  bClose->setText(q("Fermer"));
  bClose->setToolTip(q("Fermer"));
  buttons->addWidget(bConfigPrinter);
  buttons->addWidget(bPrint);
  buttons->addWidget(bClose);
  layout->addLayout(buttons);

  // The preview: snapshot, palette, scale "1     Normal".
  preview_ = std::make_unique<TPrintPreview>(box, cbEnCoul->isChecked(), cbGras->isChecked());
  sbH->setMaximum(preview_->HorizontalMaximum());
  sbV->setMaximum(preview_->VerticalMaximum());
  rgEchelle[1]->setChecked(true);
  // The default printer is the one chosen at opening.
  const QString defaultName = QPrinterInfo::defaultPrinterName();
  // indexOf gives -1 when there is no default printer; max turns that into the first entry. The
  // list holds at least the PDF entry, so the index is valid.
  printerIndex_ = std::max<int>(0, static_cast<int>(names.indexOf(defaultName)));
  rgImprim[static_cast<size_t>(printerIndex_)]->setChecked(true);
  // setChecked does not emit idClicked, so the page size of the initial printer has to be set by
  // this direct call.
  choosePrinter(printerIndex_);

  connect(printerGroup, &QButtonGroup::idClicked, this, &TPPrintForm::choosePrinter);
  connect(scaleGroup, &QButtonGroup::idClicked, this, [this](int i) { preview_->SetScale(i); });
  connect(cbEnCoul, &QCheckBox::toggled, this, [this](bool on) { preview_->SetColour(on); });
  // Bold is written straight into the document, not through the preview, so the font hook and the
  // repaint are called here.
  connect(cbGras, &QCheckBox::toggled, this, [this](bool on) {
    box_.BoldLines = on;
    if (box_.OnZoomFont) box_.OnZoomFont();
    box_.Repaint();
  });
  // The bar reports an absolute position while OnScrollBy takes a difference: going from 40 to 55
  // passes 15, and back again passes -15. scrollX_ must be updated after the call, or the next
  // difference would be wrong.
  connect(sbH, &QScrollBar::valueChanged, this, [this](int v) {
    if (box_.OnScrollBy) box_.OnScrollBy(v - scrollX_, 0);
    scrollX_ = v;
  });
  connect(sbV, &QScrollBar::valueChanged, this, [this](int v) {
    if (box_.OnScrollBy) box_.OnScrollBy(0, v - scrollY_);
    scrollY_ = v;
  });
  connect(bConfigPrinter, &QToolButton::clicked, this, [this] {
    if (noPrinter(box_, true)) return;
    QPrinter printer(QPrinter::HighResolution);
    setupPrinter(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
      const QRect r = printer.pageLayout().paintRectPixels(kPrinterDpi);
      preview_->SetPageSize(r.width(), r.height());
    }
  });
  connect(bPrint, &QToolButton::clicked, this, &TPPrintForm::print);
  connect(bClose, &QToolButton::clicked, this, [this] {
    undoOnClose_ = true;
    reject();
  });
}

TPPrintForm::~TPPrintForm() {
  // After an ordinary close done() has already called Close, so this is a second call; it matters
  // for a form destroyed without having been shown.
  if (preview_) preview_->Close(undoOnClose_);
}

// Shared by measuring and printing, so both work at kPrinterDpi on the same device. printerIndex_
// must already be a valid index of rgImprim.
void TPPrintForm::setupPrinter(QPrinter& printer) const {
  printer.setResolution(kPrinterDpi);
  printer.setDocName(q("Algorigramme"));
  const bool pdf = static_cast<size_t>(printerIndex_) + 1 == rgImprim.size();
  if (pdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
  } else {
    printer.setPrinterName(rgImprim[static_cast<size_t>(printerIndex_)]->text());
  }
}

// The temporary QPrinter serves only to measure the area inside the margins, in pixels at
// kPrinterDpi. At 600 dpi the full width of an A4 sheet, 210 mm, is about 4960 pixels before
// margins.
void TPPrintForm::choosePrinter(int index) {
  printerIndex_ = index;
  QPrinter printer(QPrinter::HighResolution);
  setupPrinter(printer);
  const QRect r = printer.pageLayout().paintRectPixels(kPrinterDpi);
  preview_->SetPageSize(r.width(), r.height());
}

bool TPPrintForm::print() {
  QPrinter printer(QPrinter::HighResolution);
  setupPrinter(printer);
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    QString file = pdfFile_;
    if (file.isEmpty())
      file = QFileDialog::getSaveFileName(this, QString(), QString(), q("Fichier PDF (*.pdf)"));
    // Cancelling the file dialog leaves here, before BeginPrinting, so the preview has not been
    // touched.
    if (file.isEmpty()) return false;
    printer.setOutputFileName(file);
  }
  // From here on there must be no early return: EndPrinting has to follow even when the painter
  // cannot start on the device.
  preview_->BeginPrinting();
  QPainter painter;
  const bool started = painter.begin(&printer);
  if (started) {
    QFont font = painter.font();
    // setPixelSize needs a positive value, so fontHeight is expected to be negative, and the minus
    // turns it round.
    font.setPixelSize(-PrintScales()[static_cast<size_t>(preview_->Scale())].fontHeight);
    font.setBold(false);
    painter.setFont(font);
    painter.fillRect(0, 0, 500, 500, Qt::white);
    TFlowPaintOptions options;
    options.screen = false;
    options.printScale = box_.Pbx().PrintScale;
    PaintFlowchart(painter, box_, options);
    // Ends the print job before EndPrinting gives the document back to the preview.
    painter.end();
  }
  preview_->EndPrinting();
  return started;
}

// QDialog brings accept, reject and the close box through here. The timer stops first, so that no
// late nudge moves modules once the preview is closed.
void TPPrintForm::done(int result) {
  timer_->stop();
  preview_->Close(undoOnClose_);
  QDialog::done(result);
}
