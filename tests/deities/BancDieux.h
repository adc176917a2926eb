#pragma once

// Banc d'essai des divinités et des lanceurs : le banc commun (support/Banc.h) avec des bases vides où le
// test pose ses lignes et ses images de symboles, et le chemin des menus jusqu'aux écrans.

#include "support/Banc.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>


namespace quelvane::test {

class BancDieux : public Banc {
 public:
  // Copie une image de symbole du projet dans le dossier du programme, sous le nom voulu.
  bool poserSymbole(const QString& source, const QString& nom) {
    const QDir dossier(programme_.chemin());
    dossier.mkpath(QStringLiteral("Images/Symbôles"));
    return QFile::copy(QStringLiteral(QUELVANE_SOURCES "/assets/images/Symbôles/") + source,
                       dossier.filePath(QStringLiteral("Images/Symbôles/") + nom));
  }

  qint64 inserer(const QString& table, const QVariantMap& ligne) { return insererDans(table, ligne); }
  // Une divinité : les champs donnés, les autres vides ("" et non nuls).
  qint64 divinite(const QString& nom, const QString& pantheon, const QVariantMap& autres = {}) {
    QVariantMap ligne;
    for (const char* champ : {"Name", "RefDiv", "SurnomDiv", "Al", "Rang", "Etat", "Zones", "Symb", "Lanceurs"})
      ligne[QString::fromUtf8(champ)] = QString();
    ligne[QStringLiteral("NomDiv")] = nom;
    ligne[QStringLiteral("Pant")] = pantheon;
    for (auto it = autres.cbegin(); it != autres.cend(); ++it) ligne[it.key()] = it.value();
    return inserer(QStringLiteral("Divinité"), ligne);
  }
  // Les lignes de la table dans l'ordre de leur création, avec leur « rowid ».
  QList<QVariantMap> lignes(const QString& table) { return lignesDe(table); }

  // « Autres Documents » puis, au besoin, « Paramètres ».
  ui::Ecran* autres() {
    ui::Ecran* principal = menu();
    if (!principal || !cliquer(principal, QStringLiteral("Autre"))) return nullptr;
    return ui::Ecrans::charge(ui::NomEcran::Autres);
  }
  ui::Ecran* parametres() {
    ui::Ecran* a = autres();
    if (!a || !cliquer(a, QStringLiteral("Paramètre"))) return nullptr;
    return ui::Ecrans::charge(ui::NomEcran::Parametres);
  }
  // L'écran qu'ouvre ce bouton du menu.
  ui::Ecran* ouvrirDepuis(ui::Ecran* menu, const QString& bouton, const ui::NomEcran& ecran) {
    if (!menu || !cliquer(menu, bouton)) return nullptr;
    return ui::Ecrans::charge(ecran);
  }

  using Banc::cliquerLigne;
  // Clic (ou double clic) de la souris sur la ligne de ce texte en première colonne.
  static bool cliquerLigne(QTreeWidget* liste, const QString& texte, bool doubleClic = false) {
    const auto trouvees = liste->findItems(texte, Qt::MatchExactly, 0);
    if (trouvees.isEmpty()) return false;
    return cliquerElement(liste, trouvees.first(), doubleClic);
  }
  // Les textes de la colonne, dans l'ordre affiché.
  static QStringList textes(QTreeWidget* liste, int colonne = 0) {
    QStringList t;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) t << liste->topLevelItem(i)->text(colonne);
    return t;
  }
  static QStringList textes(QListWidget* liste) {
    QStringList t;
    for (int i = 0; i < liste->count(); ++i) t << liste->item(i)->text();
    return t;
  }
};

}  // namespace quelvane::test
