// Painting speed of the drawing surface: a flowchart of 255 modules (a chain of sequences and
// decisions with their links) at zoom 2, drawn offscreen. Run by hand: build/bin/paint-benchmark.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "flowchart/box.h"
#include "flowchart/paint/flowchart_painter.h"
#include "platform/message_service.h"

namespace {

std::unique_ptr<TOBox> bigFlowchart() {
  auto box = std::make_unique<TOBox>(TPrinterPage{4950, 7000});
  InstallFlowchartMetrics(*box);
  TFigure* previous = nullptr;
  for (int i = 0; i < TOBox::kMaxModules; ++i) {
    TFigure* m = box->Pbx().AddFigure();
    m->SetTyp(i == 0 ? ftStart : (i % 5 == 0 ? ftDecision : ftSequence));
    m->Title = i % 3 ? "Module " + std::to_string(i) : "Deux\r\nlignes " + std::to_string(i);
    m->Left = 40 + (i / 17) * 150;
    m->Top = 40 + (i % 17) * 100;
    m->Visible = true;
    if (previous && (i % 17) != 0) box->RouteLink(previous, m, 0, true);
    previous = m;
  }
  return box;
}

// Every module and link on screen at once, with the grid.
void PaintWholeFlowchart(benchmark::State& state) {
  auto box = bigFlowchart();
  const TExtent e = box->GetExtent(3);
  QImage image(e.Right, e.Bottom, QImage::Format_RGB32);
  TFlowPaintOptions o;
  o.visible = {0, 0, e.Right, e.Bottom};
  for (auto _ : state) {
    QPainter p(&image);
    PaintFlowchart(p, *box, o);
  }
  state.counters["modules"] = box->ModuleCount();
}
BENCHMARK(PaintWholeFlowchart)->Unit(benchmark::kMillisecond);

// One module dragged one step, then the visible part of a window repainted.
void MoveOneModuleAndRepaintView(benchmark::State& state) {
  auto box = bigFlowchart();
  QImage image(1024, 720, QImage::Format_RGB32);
  TFlowPaintOptions o;
  o.visible = {0, 0, 1024, 720};
  TFigure* m = box->Module(20);
  int step = 0;
  for (auto _ : state) {
    m->Left += (step++ % 2) ? -8 : 8;
    m->BougeLiens(false);
    QPainter p(&image);
    PaintFlowchart(p, *box, o);
  }
}
BENCHMARK(MoveOneModuleAndRepaintView)->Unit(benchmark::kMillisecond);

void ExportPicture(benchmark::State& state) {
  auto box = bigFlowchart();
  const TExtent area = box->GetExtent(3);
  for (auto _ : state) benchmark::DoNotOptimize(ExportImage(*box, area));
}
BENCHMARK(ExportPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
