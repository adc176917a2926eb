/*
 * Wraps one sheet-style form in a borderless window whose layout fixes its size to what the
 * content asks for, with the form at least 680 pixels wide.
 */
#include "deities/DieuxImp.h"

#include "ui/Style.h"

#include <QVBoxLayout>

namespace quelvane::deities {

DieuxImp::DieuxImp() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("DieuxImp"));
  ui::style::appliquerFeuille(this);

  auto* colonne = new QVBoxLayout(this);
  colonne->setSizeConstraint(QLayout::SetFixedSize);
  colonne->setContentsMargins(18, 12, 18, 18);
  formulaire_ = new FormulaireDivinite(FormulaireDivinite::Rendu::Feuille, this);
  formulaire_->setMinimumWidth(680);
  colonne->addWidget(formulaire_);
}

}  // namespace quelvane::deities
