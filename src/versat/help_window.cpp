/*
 * Builds the help dialog: a tool window centred on its screen with a tab widget holding one
 * read-only plain-text page for each entry of `HelpPages`, in that order. Every page uses an
 * 11-pixel Courier New font and the palette's tooltip colours. The last page scrolls sideways
 * instead of wrapping. The dialog opens on the second tab.
 */
#include "versat/help_window.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "versat/help_texts.h"

namespace versat {

Thelp::Thelp(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName("help");
  setWindowTitle(kHelpCaption);
  setSizeGripEnabled(true);
  resize(798, 412);
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());

  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  QFont font("Courier New");
  font.setPixelSize(11);
  const auto& texts = HelpPages();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* text = new QPlainTextEdit(pages_);
    // Pages are named Memo1 to Memo4, counting from one while `i` counts from zero.
    text->setObjectName(QString("Memo%1").arg(i + 1));
    text->setReadOnly(true);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    text->setPalette(palette);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The last page holds wide example lines; it scrolls sideways instead of wrapping them.
    const bool last = i + 1 == texts.size();
    text->setLineWrapMode(last ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    if (last) text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setPlainText(QString::fromUtf8(texts[i].text));
    pages_->addTab(text, QString::fromUtf8(texts[i].caption));
  }
  // Index 1 is the second entry of `HelpPages`, the "History" page.
  pages_->setCurrentIndex(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages_);
}

}  // namespace versat
