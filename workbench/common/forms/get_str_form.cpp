/*
 * Asks for a text, typed or picked from a list, in a window that stays on top without being modal.
 * Ask sets up the fields from its options and runs a local event loop; keys, buttons and closing
 * all end in finish, which records the outcome and stops that loop. Ask then reads the answer from
 * the field in use. options_, done_ and loop_ carry the state of the current question between Ask
 * and the handlers.
 */
#include "common/forms/get_str_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "common/common_services.h"
#include "platform/codec.h"

namespace {
constexpr int kClientWidth = 339;
constexpr int kClientHeight = 172;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 28;
const char* const kListPrompt = " Choisir dans la liste";
}  // namespace

TGetStrForm::TGetStrForm()
    : QDialog(nullptr,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Edit1(new QLineEdit(this)),
      Cb1(new QComboBox(this)),
      bOk(new QPushButton(toQ("OK"), this)),
      bAnnul(new QPushButton(toQ("Annuler"), this)),
      Timer1(new QTimer(this)) {
  setWindowTitle(toQ("Lancement programme"));
  QPalette face = Edit1->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Button));
  Edit1->setPalette(face);
  // Return and Escape are caught at the edit itself, before the dialog sees them; the buttons are
  // not automatic defaults, so Return cannot press one.
  Edit1->installEventFilter(this);
  bOk->setAutoDefault(false);
  bAnnul->setAutoDefault(false);
  Timer1->setInterval(500);
  // Brings the form back to the front twice a second while a question is open.
  connect(Timer1, &QTimer::timeout, this, [this] {
    activateWindow();
    raise();
  });
  connect(bOk, &QPushButton::clicked, this, [this] { finish(true); });
  connect(bAnnul, &QPushButton::clicked, this, [this] { finish(false); });
  connect(Cb1, &QComboBox::activated, this, [this](int index) { entryChosen(index); });
  // Both signals may come for one change; updateOk only derives the button's visibility from the
  // current state, so a second run changes nothing.
  connect(Cb1, &QComboBox::editTextChanged, this, [this] { updateOk(); });
  connect(Cb1, &QComboBox::currentTextChanged, this, [this] { updateOk(); });
}

bool TGetStrForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      finish(true);
      return true;
    }
    if (key == Qt::Key_Escape) {
      finish(false);
      return true;  // swallowed
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TGetStrForm::closeEvent(QCloseEvent* event) {
  // Closing counts as cancelling, unless an answer was already given.
  if (!done_) finish(false);
  QDialog::closeEvent(event);
}

// The base version would hide the dialog; here the loop is ended and Ask does the hiding.
void TGetStrForm::reject() { finish(false); }

void TGetStrForm::finish(bool accepted) {
  // The first outcome stands; later calls cannot turn an accepted answer into a cancelled one.
  // loop_ is null until the loop is about to run, and done_ alone then records the answer.
  if (done_) return;
  accepted_ = accepted;
  done_ = true;
  if (loop_) loop_->quit();
}

// OK shows when the edit does, or, when the list holds the answer, once it holds a text
// that is not the prompt (which begins with a blank).
void TGetStrForm::updateOk() {
  const QString listText = Cb1->currentText();
  const bool listAnswer = (options_ & kAskListIsAnswer) && !listText.isEmpty() &&
                          !listText.startsWith(QLatin1Char(' '));
  // isHidden tests the edit's own setting. isVisible would be false for it as long as the form is
  // not shown, and Ask calls this before show.
  bOk->setVisible(!Edit1->isHidden() || listAnswer);
}

void TGetStrForm::entryChosen(int index) {
  if (index < 0) return;
  // The edit collects the choices even while hidden: picking A, then B gives "A,B,", and Ask
  // removes the last comma. With neither append nor list-is-answer set, the first pick ends the
  // question.
  Edit1->setText(Edit1->text() + Cb1->itemText(index) + QLatin1Char(','));
  if (!(options_ & (kAskListAppend | kAskListIsAnswer)))
    finish(true);
  else if (options_ & kAskListIsAnswer)
    Cb1->setEditText(Cb1->itemText(index));
  updateOk();
}

bool TGetStrForm::Ask(const std::string& caption, std::string& text, int width, uint8_t options,
                      bool nearActiveForm) {
  options_ = options;
  done_ = accepted_ = false;
  // Read before show, which can make this form the active window.
  QWidget* active = QApplication::activeWindow();
  setWindowTitle(toQ(caption.substr(0, 128)));

  const int w = width != 0 ? width : kClientWidth;
  resize(w, kClientHeight);
  const int fieldWidth = w - 2 * kMargin;
  const bool list = options & kAskList;
  Cb1->clear();
  Cb1->setEditable(list && (options & kAskListIsAnswer));
  if (list) {
    const uint16_t flags = (options & kAskListLines) ? 32 : 2;
    // text is both the source of the list and the place of the answer. Words are counted from 1
    // and the first empty one ends the list.
    for (uint16_t n = 1;; ++n) {
      const std::string entry = NthWord(n, text, flags);
      if (entry.empty()) break;
      Cb1->addItem(toQ(entry));
    }
    std::string prompt = kListPrompt;
    if (options & kAskListIsAnswer) prompt += " ou saisir directement";
    // Adding the first item to a combo box that is not editable selects it; without this reset the
    // placeholder would not show.
    Cb1->setCurrentIndex(-1);
    if (Cb1->isEditable())
      Cb1->setEditText(toQ(prompt));
    else
      Cb1->setPlaceholderText(toQ(prompt));
    Edit1->clear();
    Cb1->setGeometry(kMargin, kMargin, fieldWidth, 26);
    Edit1->setGeometry(kMargin, kMargin + 40, fieldWidth, 24);
    Cb1->show();
    Edit1->setVisible(options & kAskListAppend);
  } else {
    Edit1->setText(toQ(text));
    Edit1->setGeometry(kMargin, kMargin, fieldWidth, 24);
    Cb1->hide();
    Edit1->show();
  }
  const int buttonsY = kClientHeight - kButtonHeight - kMargin;
  const int gap = 16;
  // Centres the pair of buttons: at width 339, (339 - 180 - 16) / 2 = 71, and the second button
  // starts at 177.
  const int left = (w - 2 * kButtonWidth - gap) / 2;
  bOk->setGeometry(left, buttonsY, kButtonWidth, kButtonHeight);
  bAnnul->setGeometry(left + kButtonWidth + gap, buttonsY, kButtonWidth, kButtonHeight);
  updateOk();

  if (nearActiveForm && active) {
    move(active->frameGeometry().left() + 50, active->geometry().top());
  } else if (QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  // Not modal: the form stays on top and the loop below runs until it is answered.
  show();
  if (Edit1->isVisible())
    Edit1->setFocus();
  else
    Cb1->setFocus();
  Timer1->start();
  QEventLoop loop;
  loop_ = &loop;
  // An answer given while the form was being shown has no loop to quit, so the loop must not start
  // then. loop_ is cleared afterwards because it points to a local object.
  if (!done_) loop.exec();
  loop_ = nullptr;
  Timer1->stop();

  // On cancel the caller's text stays as it was. Only one final comma is removed, whether it came
  // from a pick or was typed.
  if (accepted_) {
    std::string answer = fromQ((options & kAskListIsAnswer) ? Cb1->currentText() : Edit1->text());
    if (!answer.empty() && answer.back() == ',') answer.pop_back();
    text = answer;
  }
  hide();
  return accepted_;
}

bool AskString(const std::string& caption, std::string& text, int width, uint8_t options,
               bool nearActiveForm) {
  // A new form serves each question, so nothing carries over from the previous one.
  TGetStrForm form;
  return form.Ask(caption, text, width, options, nearActiveForm);
}
