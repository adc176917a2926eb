#pragma once

#include "data/Base.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Les réglages de la campagne, rangés avec les profils dans Joueur.mdb (table RegleCampagne). Les
// livres de règles ne s'accordent pas sur tous ces points : chaque réglage a une valeur par défaut que
// le README donne, et la table ne garde que ce que le joueur a choisi.
namespace quelvane::profils {

// L'accès mineur d'un prêtre : les sorts des niveaux 1 à 3 de ses sphères mineures, ou de tous les niveaux.
enum class AccesMineur { Niveaux1a3, TousNiveaux };

// Le coût de la copie d'un sort dans le livre : aucun (les pages seules), ou tant de pièces d'or et de
// jours par niveau du sort.
struct CoutCopie {
  bool compte = true;
  int orParNiveau = 100;
  int joursParNiveau = 1;
};

struct ReglesCampagne {
  bool jetApprentissage = false;  // chaque sort copié est jeté contre la chance d'apprendre
  CoutCopie coutCopie;
  AccesMineur accesMineur = AccesMineur::Niveaux1a3;
};

// Les réglages rangés ; une valeur absente ou illisible vaut celle par défaut.
ReglesCampagne lireReglesCampagne(data::Base& joueur);
// Les réglages tels que RegleCampagne les range (clé, valeur), dans un ordre fixe, et leur lecture :
// le fichier d'échange les porte sous ces clés.
QList<std::pair<QString, QString>> valeursDesRegles(const ReglesCampagne& regles);
ReglesCampagne reglesDesValeurs(const QHash<QString, QString>& rangees);
const QStringList& clesDesRegles();
// Tous les réglages d'un coup, en une transaction.
void ecrireReglesCampagne(data::Base& joueur, const ReglesCampagne& regles);

// Le plus haut niveau des sorts des sphères mineures sous cette règle (rien : tous les niveaux).
std::optional<int> niveauMaxMineur(AccesMineur acces);
// La règle dite en français, pour les listes et leur impression.
QString texteAccesMineur(AccesMineur acces);
// Le texte rangé (« 1-3 », « tous ») et sa lecture.
QString cleAccesMineur(AccesMineur acces);
std::optional<AccesMineur> accesMineurDeCle(const QString& cle);

// Ce que coûte la copie d'un sort de ce niveau sous la règle.
struct PrixCopie {
  int pieces = 0;
  int jours = 0;
};
PrixCopie prixCopie(const CoutCopie& regle, int niveauDuSort);

}  // namespace quelvane::profils
