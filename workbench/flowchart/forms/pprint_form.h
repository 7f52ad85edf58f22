#pragma once

// The print dialog: the document on the screen is the preview (printing palette, preview
// zoom of the chosen scale, the printer's page limits); the flowchart can be moved on the
// page; printing draws it with the painting routine on one sheet.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "flowchart/print_preview.h"

class QCheckBox;
class QPainter;
class QPrinter;
class QRadioButton;
class QScrollBar;
class QTimer;
class QToolButton;
class TOBox;

class TPPrintForm : public QDialog {
  Q_OBJECT

 public:
  // The entry of the PDF file printer, always offered after the system's printers.
  static QString pdfPrinterName();

  // Opens the preview on box; placed at (left, top).
  TPPrintForm(TOBox& box, int left, int top, QWidget* parent = nullptr);
  ~TPPrintForm() override;

  // True when the document found no printer; with show, says so.
  static bool noPrinter(const TOBox& box, bool show);
  // Shows the dialog modally; nothing (with the message) without any printer.
  static void Go(TOBox& box, int left, int top, QWidget* parent = nullptr);

  // The file the PDF printer writes (asked when empty).
  void setPdfFile(const QString& file) { pdfFile_ = file; }

  std::vector<QRadioButton*> rgImprim;
  std::array<QRadioButton*, 3> rgEchelle;
  std::array<QToolButton*, 4> position;  // tags 0 right, 1 left, 2 up, 3 down
  QScrollBar* sbV;
  QScrollBar* sbH;
  QCheckBox* cbEnCoul;
  QCheckBox* cbGras;
  QToolButton* bConfigPrinter;
  QToolButton* bPrint;
  QToolButton* bClose;

 public slots:
  // Prints the document on the chosen printer; false when nothing could be printed.
  bool print();

 protected:
  void done(int result) override;

 private:
  void choosePrinter(int index);
  void setupPrinter(QPrinter& printer) const;

  TOBox& box_;
  std::unique_ptr<TPrintPreview> preview_;
  QTimer* timer_;
  int direction_ = 0;
  int scrollX_ = 0, scrollY_ = 0;
  int printerIndex_ = 0;
  // Closed in any way (button, Escape, close box), the preview's changes are undone.
  bool undoOnClose_ = true;
  QString pdfFile_;
};
