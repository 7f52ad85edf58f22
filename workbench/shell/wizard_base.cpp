/*
 * Builds a wizard dialog with a welcome page, a page of sheets and a finish page, and moves
 * between them. The outer stack pcWiz shows one of the three, and the middle one holds
 * pcWizardSheets, which is filled through addSheet. Next and Back walk over the enabled sheets,
 * with sheet_ as the current position, and pass to the finish or welcome page when no sheet is
 * left in that direction. Both end in afterMove, which fits the buttons to the page reached.
 */
#include "shell/wizard_base.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/forms/page_control.h"
#include "platform/codec.h"

namespace {

// The font is touched only when bold or a size is asked for; size 0 keeps the inherited point
// size.
QLabel* label(QWidget* parent, const char* name, bool bold = false, int size = 0) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  if (bold || size) {
    QFont f = l->font();
    f.setBold(bold);
    if (size) f.setPointSize(size);
    l->setFont(f);
  }
  return l;
}

// The coloured band on the left of the welcome and finish pages.
QWidget* watermark(QWidget* parent) {
  auto* w = new QLabel(parent);
  w->setFixedWidth(120);
  w->setAutoFillBackground(true);
  w->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1c4f8c, stop:1 #8fb3df);"));
  return w;
}

}  // namespace

// Every widget gets a Qt parent, so the dialog deletes them all and the members are plain
// pointers. The pages are built first, then the button row they share.
TfWiz97::TfWiz97(QWidget* parent) : QDialog(parent) {
  resize(498, 358);
  setMinimumSize(498, 358);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  pcWiz = new QStackedWidget(this);
  pcWiz->setObjectName(QStringLiteral("pcWiz"));
  // The stretch gives the spare height to the pages, while the button row keeps its own.
  main->addWidget(pcWiz, 1);

  tsWelcome = new QWidget(pcWiz);
  tsWelcome->setObjectName(QStringLiteral("tsWelcome"));
  {
    auto* row = new QHBoxLayout(tsWelcome);
    row->addWidget(watermark(tsWelcome));
    auto* col = new QVBoxLayout;
    // Only labContinue gets its text here; the header and body labels start empty.
    labWelcomeHeader = label(tsWelcome, "labWelcomeHeader", true, 13);
    labWelcome = label(tsWelcome, "labWelcome");
    labContinue = label(tsWelcome, "labContinue");
    labContinue->setText(toQ("Pour continuer, cliquer sur Suivant."));
    col->addWidget(labWelcomeHeader);
    col->addSpacing(12);
    col->addWidget(labWelcome);
    // Takes up the free height and so pushes the last label to the bottom of the page.
    col->addStretch(1);
    col->addWidget(labContinue);
    row->addLayout(col, 1);
  }
  pcWiz->addWidget(tsWelcome);

  tsWiz = new QWidget(pcWiz);
  tsWiz->setObjectName(QStringLiteral("tsWiz"));
  {
    auto* col = new QVBoxLayout(tsWiz);
    col->setContentsMargins(0, 0, 0, 0);
    auto* header = new QWidget(tsWiz);
    header->setAutoFillBackground(true);
    header->setStyleSheet(QStringLiteral("background: white;"));
    auto* hrow = new QHBoxLayout(header);
    auto* texts = new QVBoxLayout;
    labWizHeader = label(header, "labWizHeader", true);
    labWizSubHeader = label(header, "labWizSubHeader");
    labWizSubHeader->setIndent(12);
    texts->addWidget(labWizHeader);
    texts->addWidget(labWizSubHeader);
    hrow->addLayout(texts, 1);
    // A label without text: its style sheet alone draws the coloured square.
    auto* symbol = label(header, "imgInteriorSymbol");
    symbol->setFixedSize(40, 40);
    symbol->setStyleSheet(QStringLiteral("background: #1c4f8c; border-radius: 6px;"));
    hrow->addWidget(symbol);
    col->addWidget(header);
    pcWizardSheets = new TPageControlEx(tsWiz);
    pcWizardSheets->setObjectName(QStringLiteral("pcWizardSheets"));
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(12, 8, 12, 8);
    inner->addWidget(pcWizardSheets);
    col->addLayout(inner, 1);
  }
  pcWiz->addWidget(tsWiz);

  tsFinish = new QWidget(pcWiz);
  tsFinish->setObjectName(QStringLiteral("tsFinish"));
  {
    auto* row = new QHBoxLayout(tsFinish);
    row->addWidget(watermark(tsFinish));
    auto* col = new QVBoxLayout;
    // No member points to this layout, so the object name is the way to reach it later, through
    // findChild.
    col->setObjectName(QStringLiteral("finishColumn"));
    labFinishHeader = label(tsFinish, "labFinishHeader", true, 13);
    labFinish = label(tsFinish, "labFinish");
    labFinishClick = label(tsFinish, "labFinishClick");
    labFinishClick->setText(toQ("Cliquer sur Terminer pour achever."));
    col->addWidget(labFinishHeader);
    col->addSpacing(12);
    col->addWidget(labFinish);
    col->addStretch(1);
    col->addWidget(labFinishClick);
    row->addLayout(col, 1);
  }
  pcWiz->addWidget(tsFinish);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(12, 6, 12, 10);
  buttons->addStretch(1);
  btnBack = new QPushButton(toQ("< &Précédent"), this);
  btnBack->setObjectName(QStringLiteral("btnBack"));
  btnNext = new QPushButton(toQ("&Suivant >"), this);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  // Makes the Enter key press Next.
  btnNext->setDefault(true);
  btnCancel = new QPushButton(toQ("Abandon"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnBack);
  buttons->addWidget(btnNext);
  buttons->addSpacing(8);
  buttons->addWidget(btnCancel);
  main->addLayout(buttons);

  connect(btnNext, &QPushButton::clicked, this, [this]() { btnNextClick(); });
  connect(btnBack, &QPushButton::clicked, this, [this]() { btnBackClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The starting state is set directly, without afterMove: nothing lies before the welcome page,
  // so Back is disabled.
  pcWiz->setCurrentWidget(tsWelcome);
  btnBack->setEnabled(false);
}

bool TfWiz97::onFinishPage() const { return pcWiz->currentWidget() == tsFinish; }
bool TfWiz97::onWelcomePage() const { return pcWiz->currentWidget() == tsWelcome; }

// Caption and hint travel with the sheet as dynamic properties, which showSheet reads back into
// the header. The sheet returned is empty, for the caller to fill, and belongs to pcWizardSheets.
QWidget* TfWiz97::addSheet(const char* name, const std::string& caption, const std::string& hint) {
  auto* sheet = new QWidget(pcWizardSheets);
  sheet->setObjectName(QString::fromLatin1(name));
  sheet->setProperty("caption", toQ(caption));
  sheet->setProperty("hint", toQ(hint));
  pcWizardSheets->addWidget(sheet);
  return sheet;
}

// A null sheet is allowed: it clears sheet_ and leaves the header as it was, and baseBack relies
// on this when no sheet is enabled.
void TfWiz97::showSheet(QWidget* sheet) {
  sheet_ = sheet;
  if (sheet) {
    pcWizardSheets->setCurrentWidget(sheet);
    labWizHeader->setText(sheet->property("caption").toString());
    labWizSubHeader->setText(sheet->property("hint").toString());
  }
  pcWiz->setCurrentWidget(tsWiz);
  // Called last, when the sheet and its header are already in place.
  if (sheet) sheetShown(sheet);
}

void TfWiz97::baseNext() {
  // On the finish page no move is made, and nothing here closes the dialog.
  if (onWelcomePage() || pcWiz->currentWidget() == tsWiz) {
    // From the welcome page the search has no starting sheet (nullptr) and so begins afresh;
    // otherwise it goes on from sheet_. The flag is the direction, true for forwards.
    QWidget* next = pcWizardSheets->FindNextEnabledPage(onWelcomePage() ? nullptr : sheet_, true);
    if (next) {
      showSheet(next);
    } else {
      // A sheet may have disabled Next, and afterMove enables it again only on the welcome page.
      btnNext->setEnabled(true);
      pcWiz->setCurrentWidget(tsFinish);
    }
  }
  afterMove();
}

void TfWiz97::baseBack() {
  if (onFinishPage()) {
    // Searches backwards without a starting sheet, so Back from the finish page lands on the last
    // enabled sheet. If there is none, sheet_ is null and the next line goes on to the welcome
    // page.
    showSheet(pcWizardSheets->FindNextEnabledPage(nullptr, false));
    if (!sheet_) pcWiz->setCurrentWidget(tsWelcome);
  } else if (pcWiz->currentWidget() == tsWiz) {
    QWidget* previous = pcWizardSheets->FindNextEnabledPage(sheet_, false);
    if (previous) {
      showSheet(previous);
    } else {
      sheet_ = nullptr;
      pcWiz->setCurrentWidget(tsWelcome);
    }
  }
  afterMove();
}

// Sets the buttons itself instead of calling afterMove. sheet_ may keep an old value, which
// baseNext ignores while the welcome page is up.
void TfWiz97::showWelcome() {
  pcWiz->setCurrentWidget(tsWelcome);
  btnBack->setEnabled(false);
  btnNext->setEnabled(true);
  btnNext->setText(toQ("&Suivant >"));
  show();
  // show alone does not bring forward a window that is already open behind others.
  raise();
  activateWindow();
}

// Skips the sheets that remain. Back from there goes to the last enabled sheet, not necessarily to
// the one that was left.
void TfWiz97::goToFinish() {
  pcWiz->setCurrentWidget(tsFinish);
  afterMove();
}

// Must run after the page change, because it reads the page now showing. On a sheet it leaves
// Next's enabled state alone, so a choice made in sheetShown survives.
void TfWiz97::afterMove() {
  btnBack->setEnabled(!onWelcomePage());
  btnNext->setText(toQ(onFinishPage() ? "&Terminer" : "&Suivant >"));
  if (onWelcomePage()) {
    btnNext->setEnabled(true);
    // Forgets the position, so the next walk starts from the beginning.
    sheet_ = nullptr;
  }
}

void TfWiz97::btnNextClick() { baseNext(); }
void TfWiz97::btnBackClick() { baseBack(); }
