#pragma once

#include "profils/logique/Profils.h"
#include "spellbook/logique/TablesLivre.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

// Morceaux communs aux écrans du livre : listes à colonnes, ligne du total, titre au livre.
namespace quelvane::spellbook {

// Liste à colonnes du style commun, en mode rapport, une sélection d'une ligne.
void preparerListe(QTreeWidget* liste, const QStringList& colonnes);
// Une ligne du livre : « Sorts du Livre », « Niv », « Ecole », pages ; l'identifiant de la ligne de
// TempLivre est gardé sur l'élément.
// Le titre de la fenêtre d'un livre : « Livre « nom » » quand il en a un, `sansNom` sinon.
// Imprime le livre en cours (aperçu) ; sauvegardé ou ouvert, il porte son nom sur la feuille et dans
// le nom du document.
void imprimerLeLivre(QWidget* parent);
// Le profil du magicien du livre en cours, s'il en a un qui existe encore.
std::optional<profils::Profil> profilDuLivreEnCours();
// Ce que l'écran et la feuille du livre disent de plus : son magicien, le prix de sa copie sous la règle
// de la campagne (rien sous la règle sans prix).
QStringList precisionsDuLivre();
QString titreDuLivre(const QString& nom, const QString& sansNom);
// Trier la liste d'un livre par un clic sur ses titres : les niveaux et les pages en nombres, les noms
// dans l'ordre français ; un second clic inverse l'ordre. La liste garde l'ordre du livre tant qu'on
// n'a pas cliqué.
void trierParLesTitres(QTreeWidget* liste);
QTreeWidgetItem* elementDuLivre(const QString& sort, const QVariant& niveau, const QString& ecole, int pages,
                                qint64 rowid);
qint64 rowidDeLElement(const QTreeWidgetItem* element);
// « Nombre Total de Pages : » [TNbPages] « Page(s) » : rend la boîte.
QLineEdit* boiteTotal(QWidget* parent, QWidget** ligne);
// Le titre « Création », « d'un », « Livre » (le dernier mot grand) sur l'image d'un livre.
QWidget* titreLivre(QWidget* parent);

}  // namespace quelvane::spellbook
