/*
 * Draws a flowchart in a white widget and redraws it when the box calls its OnRepaint hook. The
 * view holds only a reference and reads the box afresh at each paint; its destructor also writes
 * to the box, which must therefore outlive the view.
 */
#include "shell/flow_view.h"

#include <QPainter>
#include <QWidget>

#include "flowchart/box.h"
#include "platform/codec.h"

namespace {

// A plain view of the modules and links, at the document's zoom.
class TPlainFlowView : public QWidget {
 public:
  TPlainFlowView(TOBox& box, QWidget* parent) : QWidget(parent), box_(box) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    box_.OnRepaint = [this]() { update(); };
  }
  ~TPlainFlowView() override { box_.OnRepaint = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int shift = box_.Zoom;
    // Each zoom step halves the drawing: at Zoom 3, 800 becomes 100.
    auto px = [shift](int32_t v) { return v >> shift; };
    for (int i = 0; i < box_.ModuleCount(); ++i) {
      const TFigure* m = box_.Module(i);
      for (const auto& link : m->Link) {
        if (!link) continue;
        // Points holds x, y pairs one after the other and PointsNumber counts single values: 6
        // gives two segments, from values 0-1 to 2-3 and from 2-3 to 4-5.
        for (int k = 2; k + 1 < link->PointsNumber; k += 2)
          painter.drawLine(px(link->Points[k - 2]), px(link->Points[k - 1]), px(link->Points[k]),
                           px(link->Points[k + 1]));
      }
      const QRect r(px(m->Left), px(m->Top), px(m->Width), px(m->Height));
      if (m->Typ == ftStart || m->Typ == ftEnd)
        painter.drawRoundedRect(r, r.height() / 2, r.height() / 2);
      else
        painter.drawRect(r);
      QString title = toQ(m->Title);
      title.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      painter.drawText(r, Qt::AlignCenter, title);
    }
  }

 private:
  TOBox& box_;
};

}  // namespace

QWidget* MakeFlowView(TOBox& box, QWidget* parent) { return new TPlainFlowView(box, parent); }
