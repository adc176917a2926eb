#include "spellbook/ListesLivre.h"

#include "catalogue/logique/Niveau.h"
#include "ui/Images.h"
#include "ui/Style.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quelvane::spellbook {

void preparerListe(QTreeWidget* liste, const QStringList& colonnes) {
  ui::style::preparerListe(liste, colonnes);
  liste->header()->setSectionsMovable(false);
  for (int i = 1; i < liste->columnCount(); ++i) liste->headerItem()->setTextAlignment(i, Qt::AlignCenter);
}

QTreeWidgetItem* elementDuLivre(const QString& sort, const QVariant& niveau, const QString& ecole, int pages,
                                qint64 rowid) {
  auto* element = new QTreeWidgetItem(
      {sort, niveau.isNull() ? QString() : catalogue::texteDuNiveau(niveau.toDouble()), ecole, QString::number(pages)});
  element->setTextAlignment(1, Qt::AlignCenter);
  element->setTextAlignment(3, Qt::AlignCenter);
  element->setToolTip(2, ecole);  // plusieurs écoles ne tiennent pas toujours dans la colonne
  element->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(rowid));
  return element;
}

qint64 rowidDeLElement(const QTreeWidgetItem* element) { return element->data(0, Qt::UserRole).toLongLong(); }

QLineEdit* boiteTotal(QWidget* parent, QWidget** ligne) {
  auto* conteneur = new QWidget(parent);
  auto* h = new QHBoxLayout(conteneur);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(ui::style::legende(QStringLiteral("Nombre Total de Pages :"), conteneur, 11));
  auto* boite = new QLineEdit(conteneur);
  boite->setObjectName(QStringLiteral("TNbPages"));
  boite->setAlignment(Qt::AlignCenter);
  boite->setReadOnly(true);
  boite->setFixedWidth(60);
  boite->setFont(ui::style::police(ui::style::kArial, 10, true));
  h->addWidget(boite);
  h->addWidget(ui::style::legende(QStringLiteral("Page(s)"), conteneur, 11));
  h->addStretch();
  *ligne = conteneur;
  return boite;
}

QWidget* titreLivre(QWidget* parent) {
  auto* bloc = new QWidget(parent);
  auto* h = new QHBoxLayout(bloc);
  h->setContentsMargins(0, 0, 0, 0);
  auto* image = new QLabel(bloc);
  image->setPixmap(ui::pixmap(ui::Image::LivreMage, QSize(64, 64)));
  h->addWidget(image);
  auto* mots = new QVBoxLayout;
  mots->setSpacing(0);
  mots->addWidget(ui::style::titre(QStringLiteral("Création"), bloc, 16));
  mots->addWidget(ui::style::titre(QStringLiteral("d'un"), bloc, 13));
  mots->addWidget(ui::style::titre(QStringLiteral("Livre"), bloc, 30));
  h->addLayout(mots);
  h->addStretch();
  return bloc;
}

}  // namespace quelvane::spellbook
