/*
 * Builds the dressed labels and the font of the "Prontuari" pages. Every label here takes PageFont
 * at 8 points, and captions and group titles get their colours through a style sheet. ShowNumber
 * later rewrites a number box's font and text, so that a long result fits the box's width.
 */
#include "tables/page_look.hpp"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include "widgets/ui_helpers.hpp"

namespace sortilux::tables {

QFont PageFont(double points, bool bold) {
  // The list is built once, on the first call, and shared by every font asked for.
  static const QStringList families = {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                                       QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial")};
  return ui::FontWithFallback(families, points, bold);
}

// For example, Indexed("Label7", 4) gives "Label7(4)".
QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

QLabel* Caption(const QString& name, const QString& text, bool bold) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setFont(PageFont(8, bold));
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(kCaptionRed.name()));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QLabel* NumberBox(const QString& name, const QString& text, Qt::Alignment align) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setFont(PageFont(8));
  label->setStyleSheet(
      QStringLiteral("QLabel { color: black; background: white; border: 1px solid #8f7a52; padding: 0px 3px; }"));
  label->setAlignment(align);
  return label;
}

QLabel* GroupFrame(const QString& name, const QString& title) {
  auto* label = new QLabel(title);
  label->setObjectName(name);
  label->setFont(PageFont(8, true));
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; border-image: url(:/tables/frame.png) 3 3 3 3 stretch; "
                                      "border-width: 3px; padding: 0px 4px; }")
                           .arg(kTitleBlue.name()));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void ShowNumber(QLabel* box, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  QFont font = PageFont(8);
  // Room is the content width less both margins and 6 more pixels of slack.
  const int room = box->contentsRect().width() - 2 * box->margin() - 6;
  // Shrinks in half points from 8, at most five steps down to 5.5, and stops there even when the
  // text still overflows.
  while (font.pointSizeF() > 5.5 && QFontMetrics(font).horizontalAdvance(shown) > room) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  box->setFont(font);
  box->setText(shown);
}

}  // namespace sortilux::tables
