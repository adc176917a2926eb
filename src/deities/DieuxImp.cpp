#include "deities/DieuxImp.h"

#include <QPalette>
#include <QVBoxLayout>

namespace quelvane::deities {

DieuxImp::DieuxImp() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("DieuxImp"));
  setAttribute(Qt::WA_DontShowOnScreen);
  QPalette p = palette();
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(groupe, QPalette::Window, Qt::white);
    p.setColor(groupe, QPalette::WindowText, Qt::black);
    p.setColor(groupe, QPalette::Base, Qt::white);
    p.setColor(groupe, QPalette::Text, Qt::black);
  }
  setPalette(p);
  setAutoFillBackground(true);

  auto* colonne = new QVBoxLayout(this);
  colonne->setSizeConstraint(QLayout::SetFixedSize);
  colonne->setContentsMargins(18, 12, 18, 18);
  formulaire_ = new FormulaireDivinite(FormulaireDivinite::Rendu::Feuille, this);
  formulaire_->setMinimumWidth(680);
  colonne->addWidget(formulaire_);
}

}  // namespace quelvane::deities
