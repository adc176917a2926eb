#pragma once

#include "data/Base.h"
#include "spellbook/logique/EtatLivres.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>

// Les tables du livre en cours, TempLivre et TailleLivre de Livre.mdb, et les règles du livre qu'on
// atteint sans fenêtre : coût en pages, texte des écoles, bornes des niveaux. Chaque accès lève
// data::ErreurBase avec le texte du moteur.
namespace quelvane::spellbook {

// Un sort tel qu'on le recopie dans le livre : ses champs par nom (une ligne de Magicien, ou une ligne
// d'un livre sauvegardé).
using LigneSort = QVariantMap;

// Les champs recopiés tels quels d'une ligne source, après Sort, Niveau et Ecole.
const QStringList& champsRecopies();
// Tous les champs de TempLivre, NbPage compris.
const QStringList& champsDuLivre();

// La ligne courante du jeu, champ par champ.
LigneSort ligneDepuisJeu(const data::Enregistrements& jeu);

// Vide : toutes les lignes de TempLivre supprimées.
void viderLivre(data::Base& livre);

// Les écoles des sorts de ces noms dans Magicien : pour chaque nom, celles des lignes dont le nom
// entier correspond (chaque apostrophe vaut une suite quelconque, sans casse), dans l'ordre de la
// table. Une seule requête pour tous les noms ; le moteur n'en rend que les lignes candidates (même
// longueur, ou assez longues et de même première lettre pour un nom à apostrophe).
QHash<QString, QStringList> ecolesDesNoms(data::Base& sorts, const QStringList& noms);

// FSort : EcolesDuSort du sort, l'école de la ligne source d'abord, puis une entrée vide, puis chaque
// école trouvée qui n'égale exactement (casse comprise) aucune entrée déjà là.
QStringList ecolesDuSort(const QString& ecoleSource, const QStringList& ecolesTrouvees);
// Le texte des écoles : l'entrée 0, puis « , » et chaque entrée suivante non vide ; l'entrée 0 seule
// quand un livre sauvegardé a été ouvert (elle porte alors déjà le texte enregistré).
QString texteEcoles(const QStringList& ecolesDuSort, bool ouvert);

// Ce que FAjoutLivre a écrit : la ligne de TempLivre et le texte de ses écoles.
struct AjoutLivre {
  qint64 rowid = 0;
  QString ecole;
};
// FAjoutLivre : recopie la ligne source dans TempLivre avec le texte de ses écoles et son coût ;
// met à jour Ecole et Totpage de l'état.
AjoutLivre ajouterAuLivre(data::Base& livre, data::Base& sorts, const LigneSort& source, int cout,
                          EtatLivres& etat);
// La même chose quand les écoles du nom sont déjà connues (génération : une lecture pour tous).
AjoutLivre ajouterAuLivre(data::Base& livre, const LigneSort& source, const QStringList& ecolesTrouvees, int cout,
                          EtatLivres& etat);

// La taille dans l'unique ligne de TailleLivre (ajoutée si la table est vide).
void fixerTailleLivre(data::Base& livre, int taille);
std::optional<int> tailleDuLivre(data::Base& livre);

// Une ligne du livre telle que les listes la montrent.
struct LigneLivre {
  qint64 rowid = 0;
  QString sort;
  QVariant niveau;
  QString ecole;
  int nbPage = 0;
};
// Les lignes de TempLivre dans l'ordre de la table.
QList<LigneLivre> lignesDuLivre(data::Base& livre);
// Retire la ligne de cet identifiant ; rend son nombre de pages, ou rien si elle n'y est plus.
std::optional<int> retirerDuLivre(data::Base& livre, qint64 rowid);

// Un nombre de pages entier : la moitié va au nombre pair, comme une affectation à un entier.
int entierPair(double valeur);
// Le coût d'un sort : son niveau plus un dé à six faces moins 1, soit ⌊6·r + 1⌋ + Niveau − 1.
int coutEnPages(const QVariant& niveau, double r);

// Les bornes du choix « Automatique » : le nombre au début de chaque texte (0 sans nombre) ; valides
// de 1 à 9 et la plus haute pas sous la plus basse ; arrondies à l'entier, la moitié au pair.
std::optional<std::pair<int, int>> bornesDesNiveaux(const QString& texteMin, const QString& texteMax);
// Pourquoi ces bornes sont refusées, en français (rien si elles conviennent) : un niveau hors de 1 à 9,
// ou le premier niveau au-dessus du second.
std::optional<QString> refusDesNiveaux(const QString& texteMin, const QString& texteMax);

}  // namespace quelvane::spellbook
