#pragma once

// The colours of one lexer's syntax colouring: its styles listed with their colour, a
// sample text coloured as the choices are made, and the choice kept for every editor.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class QListWidget;
class QPushButton;
class QsciLexer;
class QsciScintilla;

class TSyntaxStyleForm : public QDialog {
  Q_OBJECT
 public:
  // index: the lexer's number in the syntax manager.
  explicit TSyntaxStyleForm(int index, QWidget* parent = nullptr);

  // Shows the dialog; on "OK" the colours go to the syntax manager (file and open editors).
  // True when they were kept.
  bool Go();

  // The style chosen in the list and its colour (0x00BBGGRR); -1 when none is chosen.
  int currentStyle() const;
  void setStyleColour(int style, uint32_t colour);
  // Back to the lexer's own colour.
  void resetStyle(int style);
  // "OK": the colours are kept (a file that cannot be written is said).
  void Keep();
  QsciScintilla* sample() const { return sample_; }
  QListWidget* list() const { return list_; }

  // Asks for a colour (tests answer; the program shows the colour chooser).
  std::function<std::optional<uint32_t>(uint32_t current)> askColour;

 private:
  void refreshItem(int row);
  uint32_t colourOf(int style) const;

  int index_;
  QsciLexer* lexer_ = nullptr;
  QsciScintilla* sample_ = nullptr;
  QListWidget* list_ = nullptr;
  std::map<int, uint32_t> colours_;  // the user's colours being edited
  std::vector<int> styles_;          // the list's rows
};
