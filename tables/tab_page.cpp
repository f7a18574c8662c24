/*
 * Places child controls by rectangles measured from the tab control's top-left corner rather than
 * the page's own. PlaceWidget converts the twips to pixels once and stores them. Relayout runs on
 * each placement, resize and show, and moves each control back by the page's offset inside the tab
 * control.
 */
#include "tables/tab_page.hpp"

#include <QLabel>
#include <QPixmap>

#include "tables/page_look.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux::tables {

TabPage::TabPage(QWidget* tabControl, int index, QRect frameTwips) : tabControl_(tabControl) {
  background_ = new QLabel(this);
  background_->setObjectName(Indexed("SfondoTab", index));
  background_->setPixmap(QPixmap(QStringLiteral(":/tables/page.png")));
  background_->setScaledContents(true);
  auto* frame = new QLabel(this);
  frame->setObjectName(Indexed("Label7", index));
  frame->setStyleSheet(
      QStringLiteral("QLabel { border-image: url(:/tables/frame.png) 3 3 3 3 stretch; border-width: 3px; }"));
  Place(frame, frameTwips);
}

void TabPage::PlaceWidget(QWidget* w, QRect twips) {
  w->setParent(this);
  placed_.emplace_back(w, ui::Twips(twips.x(), twips.y(), twips.width(), twips.height()));
  Relayout();
}

void TabPage::Relayout() {
  background_->setGeometry(rect());
  // Keeps the background under every control placed later.
  background_->lower();
  // Until addTab puts the page inside the tab control, mapTo has no path to it; the show event
  // places the controls later.
  if (!tabControl_->isAncestorOf(this)) return;
  const QPoint origin = mapTo(tabControl_, QPoint(0, 0));
  for (auto& [w, r] : placed_) w->setGeometry(r.translated(-origin));
}

}  // namespace sortilux::tables
