/*
 * Shows tooltips whose text uses CR line breaks with LF instead; other events and tips pass on to
 * Qt's normal handling.
 */
#include "shell/tool_tips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

bool TToolTipLines::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  QString tip = widget->toolTip();
  if (!tip.contains(QLatin1Char('\r'))) return false;
  // CR LF pairs go first, otherwise each would become two line breaks.
  tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, widget);
  return true;
}
