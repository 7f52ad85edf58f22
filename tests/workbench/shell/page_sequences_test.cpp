// Random sequences of what a student does with pages (open, new pages of each kind, edit,
// route, the saving commands, switch, close, answering every question every way), checked
// after each step: every file is untouched or holds what its own page held, and the
// program pane shows the active page's own text.

#include <QAction>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "../common/forms/test_app.h"
#include "common/common_services.h"
#include "common/config.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/flowchart_text.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "shell/main_form.h"
#include "shell/script_runner.h"
#include "shell/startup.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const std::string& path) {
  std::string b;
  readFileBytes(path, b);
  return b;
}

std::string paneText(TMainForm& form) {
  std::string t = form.edAlgo()->text().toStdString();
  return utf8ToCp1252(t);
}

// Questions answered at random, as a student clicking any button; "decline" answers No.
class RandomAnswers : public MessageService {
 public:
  explicit RandomAnswers(std::mt19937& rng) : rng_(rng) {}
  bool show(const std::string&, uint8_t kind, int16_t, int16_t) override {
    return !decline && (kind == 1 || kind == 4) && rng_() % 2;
  }
  int askYesNoCancel(const std::string&) override { return decline ? 0 : static_cast<int>(rng_() % 3) - 1; }
  bool decline = false;

 private:
  std::mt19937& rng_;
};

// Standard error carries a line per status message while answers are scripted: silenced.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(2)) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);
  }
  ~QuietStderr() {
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  int saved_;
};

// What each page holds, as the student knows it.
struct PageModel {
  int id = 0;
  char kind = 0;         // 0 flowchart, 'c' or 'g' text
  std::string text;      // a text page's own text
  bool paneShowsText = true;
  std::string pane;      // what the pane showed when the page was last active
};

// The text form without a file name carries no time of making, so two forms of one flowchart
// made in different seconds compare equal.
std::string flowchartText(const TOBox& box) { return FlowchartToText(box, ""); }

std::string flowchartFileText(const std::string& path) {
  TOBox box(TPrinterPage{4950, 7000});
  if (!box.LoadFromFile(path)) return "(illisible)";
  return flowchartText(box);
}

class PageSequencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.file("racine") + "/";
    setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    const std::string bin = std::getenv("PLEXO_BINARY_DIR");
    ASSERT_TRUE(ProvisionDataRoot(bin + "/share/plexoria/data", root, bin + "/bin/tavrin"));
    std::memset(&Config, 0, sizeof Config);
    folder = dir.file("p") + "/";
    pool = {{"moteur.alm", bytesOf(root + "Tutorial/moteur.alm")},
            {"compteur.alm", bytesOf(root + "Tutorial/compteur.alm")},
            {"compteur_portb.alm", bytesOf(root + "Tutorial/compteur_portb.alm")},
            {"blink.c", "void main()\r\n{\r\n  PORTB = 1;\r\n}\r\n"},
            {"barriere.alg", bytesOf(root + "Tutorial/Algorithmes/Barriere.alg")}};
    setenv("PLEXO_ANSWERS", "", 1);
  }
  void TearDown() override {
    while (TakeAnswer()) {
    }
    unsetenv("PLEXO_ANSWERS");
    unsetenv("PLEXODESK_DATA_ROOT");
    unsetenv("XDG_CONFIG_HOME");
  }

  void resetFolder() {
    fs::remove_all(folder);
    makeFolders(folder);
    for (const auto& [name, bytes] : pool) ASSERT_TRUE(writeFileAtomic(folder + name, bytes));
  }
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = bytesOf(e.path().string());
    return files;
  }
  std::string stored(const std::string& name) const { return utf8ToCp1252(folder + name); }

  // Runs one sequence; an empty result when every step kept every page's work.
  std::string runSequence(unsigned seed, int steps);

  TempDir dir;
  std::string root, folder;
  std::vector<std::pair<std::string, std::string>> pool;
};

std::string PageSequencesTest::runSequence(unsigned seed, int steps) {
  resetFolder();
  std::mt19937 rng(seed);
  RandomAnswers answers(rng);
  ScopedMessageService scope(answers);
  TMainForm form;
  if (!form.Init({})) return "start-up failed";
  Config.ToolchainIni.assign(root + "Filieres/generique/c.ini");
  // Every other sequence writes each routed program beside its page's file.
  Config.ApresRoutag = seed % 2 ? 2 : 0;
  auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("_Classeur"));
  const auto enabled = [&](const char* name) {
    QAction* a = form.findChild<QAction*>(QString::fromLatin1(name));
    return a && a->isEnabled();
  };
  const auto trigger = [&](const char* name) {
    if (enabled(name)) form.findChild<QAction*>(QString::fromLatin1(name))->trigger();
  };

  std::map<const TTab*, PageModel> model;
  int nextId = 0;
  const TTab* lastActive = nullptr;
  std::ostringstream log;
  std::string failure;
  const std::vector<std::string> names = {"moteur.alm", "compteur.alm", "compteur_portb.alm", "blink.c",
                                          "barriere.alg", "neuf.alm", "neuf.c", "neuf.alg"};

  for (int step = 0; step < steps && failure.empty(); ++step) {
    // The pages before the step, with what they hold.
    struct Held {
      int id;
      bool textPage;
      std::string hint, text, pane, flowchart;
    };
    const auto held = [&]() {
      std::vector<Held> list;
      for (int i = 0; i < form.pageCount(); ++i) {
        TTab* tab = form.page(i);
        auto it = model.find(tab);
        if (it == model.end()) continue;
        list.push_back({it->second.id, tab->TextKind != 0, tab->Hint, it->second.text,
                        tab == form.activeTab() ? paneText(form) : it->second.pane, flowchartText(tab->box())});
      }
      return list;
    };
    const std::vector<Held> before = held();
    const auto files = snapshot();
    TTab* active = form.activeTab();
    const int activeId = active ? model[active].id : -1;
    // Said in a failure; the page itself may be closed by the step.
    const std::string activeShown =
        active ? std::string(1, active->TextKind ? active->TextKind : 'a') + " " + active->Hint : "aucune";

    // The file dialogs of the step answer these paths, or are cancelled.
    while (TakeAnswer()) {
    }
    std::vector<std::string> chosen;
    if (rng() % 4) {
      for (int k = 0; k < 2; ++k) {
        chosen.push_back(names[rng() % names.size()]);
        QueueAnswer(stored(chosen.back()));
      }
    }

    bool routed = false, built = false, closeAll = false, programSaved = false;
    const int op = static_cast<int>(rng() % 12);
    log << " " << op;
    switch (op) {
      case 0: {
        const std::string& name = names[rng() % 5];
        log << ":" << name;
        form.OpenFile(stored(name));
        break;
      }
      case 1:
        form.NewClick();
        break;
      case 2:
        trigger("NouveautexteC1");
        break;
      case 3:
        trigger("Nouvelalgorithme1");
        break;
      case 4:  // an edit of the active page
        if (!active) break;
        if (active->TextKind) {
          if (!model[active].paneShowsText) break;
          const std::string line = "// ligne " + std::to_string(step) + "\r\n";
          form.edAlgo()->append(QString::fromStdString(line));
          model[active].text += line;
        } else if (active->box().ModuleCount() > 0) {
          active->box().Module(0)->Title = "Titre " + std::to_string(step);
          active->box().Pbx().Modified = true;
        }
        break;
      case 5: {
        const char* name = rng() % 2 ? "Router1" : "bRoute";
        routed = enabled(name);
        trigger(name);
        break;
      }
      case 6:  // routes first a flowchart whose program is not routed yet
        programSaved = enabled("Sauver1");
        trigger("Sauver1");
        break;
      case 7:
        trigger("Enregistrer1");
        break;
      case 8:  // on a text page, saves as "Sauver ce texte" does
        programSaved = enabled("Enregistrersous1");
        trigger("Enregistrersous1");
        break;
      case 9:
        if (form.pageCount() > 1) tabs->setCurrentIndex(static_cast<int>(rng() % form.pageCount()));
        break;
      case 10:
        closeAll = rng() % 4 == 0;
        trigger(closeAll ? "Toutfermer1" : "Fermer1");
        break;
      case 11:  // the build button on a French algorithm page
        built = active && active->TextKind == 'g' && enabled("bComp");
        if (built) trigger("bComp");
        break;
    }

    // The model follows the step: pages gone are forgotten, new pages are what they show.
    std::set<const TTab*> present;
    for (int i = 0; i < form.pageCount(); ++i) present.insert(form.page(i));
    for (auto it = model.begin(); it != model.end();) it = present.count(it->first) ? std::next(it) : model.erase(it);
    TTab* now = form.activeTab();
    bool opened = false;
    for (const TTab* tab : present)
      if (!model.count(tab)) {
        PageModel m;
        m.id = ++nextId;
        m.kind = tab->TextKind;
        m.text = tab == now ? paneText(form) : std::string();
        model[tab] = m;
        opened = opened || tab == now;
      }
    if (now && now == active && now->TextKind) {
      if (routed) model[now].paneShowsText = false;
      if (built) {
        model[now].paneShowsText = true;
        model[now].text = paneText(form);  // building may rewrite lines
      }
    }

    // The pane shows the active page's own program or text.
    std::ostringstream fault;
    if (now && now != lastActive && !opened && paneText(form) != model[now].pane)
      fault << " la page " << model[now].id << " montre un autre texte";
    if (now && now->TextKind && model[now].paneShowsText && paneText(form) != model[now].text)
      fault << " la page texte " << model[now].id << " a perdu son texte";
    if (now) model[now].pane = paneText(form);
    lastActive = now;

    // Every file is untouched, or holds what its own page held (or what the active page
    // held, in a file the user chose in this step; closing all asks a file for each page).
    const std::vector<Held> after = held();
    const auto finalFiles = snapshot();
    for (const auto& [name, bytes] : files)
      if (!finalFiles.count(name)) fault << " " << name << " effacé";
    for (const auto& [name, bytes] : finalFiles) {
      const auto old = files.find(name);
      if (old != files.end() && old->second == bytes) continue;
      if (name.size() > 4 && name.substr(name.size() - 4) == ".bak") continue;  // the previous version kept
      const std::string path = stored(name);
      const bool flowchartFile = name.size() > 4 && name.substr(name.size() - 4) == ".alm";
      const std::string content = flowchartFile ? flowchartFileText(folder + name) : bytes;
      // A file chosen in a dialog takes the extension of what is saved there.
      const auto stem = [](const std::string& n) { return n.substr(0, n.find('.')); };
      const bool userChose =
          std::any_of(chosen.begin(), chosen.end(), [&](const std::string& c) { return stem(c) == stem(name); });
      // Routing writes the active page's program beside its file, under the file's stem.
      const auto besideRouted = [&](const Held& h) {
        return (routed || programSaved) && h.id == activeId && !h.hint.empty() &&
               h.hint.substr(0, h.hint.rfind('.')) + ".c" == path;
      };
      bool matched = false;
      for (const auto* list : {&before, &after})
        for (const Held& h : *list) {
          const bool own = h.hint == path;
          // A text page's own file holds its text and nothing else.
          if (own && h.textPage) {
            matched = matched || bytes == h.text;
            continue;
          }
          if (!own && !besideRouted(h) && !(userChose && (h.id == activeId || closeAll))) continue;
          if ((flowchartFile && content == h.flowchart) || bytes == h.text || bytes == h.pane) matched = true;
        }
      if (!matched) fault << " " << name << " écrit sans venir de sa page";
    }
    if (!fault.str().empty())
      failure = "étape " + std::to_string(step) + ":" + fault.str() + " (page active: " + activeShown + "; suite:" + log.str() + ")";
  }
  answers.decline = true;
  while (TakeAnswer()) {
  }
  form.Toutfermer1Click();
  return failure;
}

// Thousands of sequences in a long run: PLEXO_PAGE_SEQUENCES sets how many, PLEXO_PAGE_SEED
// the first seed. Seeds that once failed are run every time.
TEST_F(PageSequencesTest, EveryPageKeepsItsOwnWork) {
  const char* count = std::getenv("PLEXO_PAGE_SEQUENCES");
  const char* first = std::getenv("PLEXO_PAGE_SEED");
  const int sequences = count ? std::atoi(count) : 60;
  const unsigned start = first ? static_cast<unsigned>(std::strtoul(first, nullptr, 10)) : 1;
  std::vector<unsigned> seeds = {327, 1049, 1539, 2236, 9471};
  for (int i = 0; i < sequences; ++i) seeds.push_back(start + static_cast<unsigned>(i));
  std::vector<std::string> failures;
  {
    QuietStderr quiet;
    for (unsigned seed : seeds) {
      const std::string f = runSequence(seed, 30);
      if (!f.empty()) failures.push_back("graine " + std::to_string(seed) + ": " + f);
    }
  }
  std::ostringstream shown;
  for (size_t i = 0; i < failures.size() && i < 10; ++i) shown << cp1252ToUtf8(failures[i]) << "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " / " << seeds.size() << " suites en défaut\n" << shown.str();
}

}  // namespace
