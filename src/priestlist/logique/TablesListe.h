#pragma once

#include "data/Base.h"
#include "data/Enregistrements.h"
#include "priestlist/logique/ListeValidee.h"

#include <QString>
#include <QStringList>

#include <optional>

// Les tables de travail de Liste.mdb : TempMajeur (sorts des sphères en accès majeur), TempMineur
// (accès mineur) et TempDieu (sorts propres à la divinité choisie). Chaque enregistrement est un sort
// recopié de Prêtre, une fois par nom : un sort apporté une seconde fois dans la même table y ajoute
// seulement sa sphère à la suite (« Soins, Protection »). Le nom se retrouve par le motif des noms
// (chaque apostrophe vaut une suite quelconque de caractères, casse ignorée).
//
// Chaque remplissage s'écrit en une seule transaction : un rapport imprimé ensuite voit toute la liste,
// et un arrêt au milieu laisse la liste d'avant entière. Le nom cherché ne parcourt pas la table à
// chaque sort : les noms déjà écrits sont tenus en mémoire, rangés, le temps du remplissage.
// Toute fonction lève data::ErreurBase avec le texte du moteur ; rien n'est alors écrit.
namespace quelvane::priestlist {

enum class TableListe { Majeur, Mineur, Dieu };

QString nomTable(TableListe table);  // « TempMajeur », « TempMineur », « TempDieu »

// ViderTablesListe : les trois tables vidées.
void viderTablesListe(data::Base& liste);

// ChercherSortListe : le jeu des enregistrements de la table dont le nom correspond au motif du nom
// donné, dans l'ordre de la table ; son premier enregistrement est celui que la fusion complète.
data::Enregistrements chercherSortListe(data::Base& liste, const QString& nom, TableListe table);

// AjouterSortsSphere : les sorts de Prêtre de cette sphère (égalité sans casse), dans l'ordre de la
// table, ajoutés à la table de travail ou fusionnés avec ceux qu'elle tient déjà.
void ajouterSortsSphere(data::Base& sorts, data::Base& liste, const QString& sphere, TableListe table);

// RemplirAcces : chaque sphère des majeures, de la première à la dernière, dans TempMajeur, puis
// chaque sphère des mineures dans TempMineur. Les tables ne sont pas vidées d'abord. Avec un niveau
// plafond (la règle d'accès mineur de la campagne), TempMineur ne reçoit que les sorts des sphères
// mineures de ce niveau ou moins ; sans, ceux de tous les niveaux.
void remplirAcces(data::Base& sorts, data::Base& liste, const QStringList& majeures, const QStringList& mineures,
                  std::optional<int> niveauMaxMineur = std::nullopt);

// La validation de la liste : TempMajeur et TempMineur vidés puis remplis par RemplirAcces, le tout
// dans une seule transaction ; TempDieu n'est pas touché. Le plafond des sphères mineures vient de la
// règle de campagne (profils::niveauMaxMineur).
void validerListe(data::Base& sorts, data::Base& liste, const QStringList& majeures, const QStringList& mineures,
                         std::optional<int> niveauMaxMineur = std::nullopt);
// La même, et pour qui elle est faite noté dans Joueur.mdb, dans la même transaction des deux fichiers :
// une coupure laisse l'ancienne liste avec son prêtre ou la nouvelle avec le sien, jamais l'une avec
// l'autre.
void validerListePour(data::Base& sorts, data::Base& liste, data::Base& joueur, const QStringList& majeures,
                      const QStringList& mineures, std::optional<int> niveauMaxMineur, const ListeValidee& pour);

// RemplirSortsDieu : TempDieu vidé, puis les sorts de Prêtre dont Dieux égale ce nom (sans casse),
// dans l'ordre de la table, fusionnés comme les autres.
void remplirSortsDieu(data::Base& sorts, data::Base& liste, const QString& dieu);

// Le choix de la divinité : les trois tables vidées puis TempDieu rempli, en une transaction.
void choisirDieuTables(data::Base& sorts, data::Base& liste, const QString& dieu);

}  // namespace quelvane::priestlist
