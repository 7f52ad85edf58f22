#include "shell/main_form.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "platform/codec.h"

TEST(MainForm, OpensAndClosesCleanly) {
  int argc = 1;
  char arg0[] = "test";
  char* argv[] = {arg0, nullptr};
  QApplication app(argc, argv);
  TMainForm form;
  form.show();
  EXPECT_EQ(fromQ(form.windowTitle()), "Plexoria");
  EXPECT_TRUE(form.close());
}
