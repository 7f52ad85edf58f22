#pragma once

// Helpers of the widget tests: one QApplication for the whole test binary (ctest runs it
// offscreen), and an answerer that acts on a modal window once it is shown.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

// Made before the first test and destroyed after the last, ahead of static destruction.
class QtAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "plexo-test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

// gtest owns the environment it is given.
inline ::testing::Environment* const kQtAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

inline QApplication& testApp() { return *qApp; }

// While it lives, polls the event loop for the first visible top-level widget of type W
// and runs act on it once. Create it before opening the modal window.
template <class W>
class WhenShown {
 public:
  explicit WhenShown(std::function<void(W*)> act) : act_(std::move(act)) {
    testApp();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
          timer_.stop();
          fired_ = true;
          act_(found);
          return;
        }
    });
    timer_.start(5);
  }
  bool fired() const { return fired_; }

 private:
  QTimer timer_;
  std::function<void(W*)> act_;
  bool fired_ = false;
};
