#pragma once

#include "data/Base.h"
#include "spellbook/logique/TablesLivre.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// Les livres sauvegardés : un fichier par livre dans le dossier Sauve, copie entière de Livre.mdb,
// nommé d'après le livre suivi de « .mdb ».
namespace quelvane::spellbook {

struct LivreSauve {
  QString nom;          // le nom du fichier sans « .mdb » (vide pour le fichier « .mdb »)
  QDateTime modifie;    // dernière modification du fichier
};

// ListerLivres : les fichiers « *.mdb » du dossier, cachés compris, dans l'ordre français des noms.
QList<LivreSauve> livresSauves(const QString& dossierSauve);
// La colonne « Date » : la date courte française (jj/mm/aaaa), un blanc, l'heure et les minutes sur deux chiffres.
QString texteDate(const QDateTime& moment);

// Le fichier d'un livre : le dossier, le nom et « .mdb ».
QString fichierDuLivre(const QString& dossierSauve, const QString& nom);

// Un nom de livre doit rester un simple nom de fichier dans Sauve. Rend le refus en français, ou
// rien si le nom convient. Un nom vide ou fait d'espaces est refusé.
std::optional<QString> refusDuNom(const QString& nom);
constexpr int kOctetsNomMax = 200;

// Sauvegarde de Livre.mdb sous le nom dans Sauve, par la copie donnée (source, destination ; vrai
// si réussie). Le nom est vérifié d'abord ; la copie se fait sans transaction d'écriture ouverte sur
// le livre, sous un verrou de lecture qui empêche toute écriture pendant qu'elle dure.
struct Sauvegarde {
  bool reussie = false;
  QString raison;  // en français, quand elle a échoué
};
// Vrai si un livre est déjà sauvegardé sous ce nom (la sauvegarde le remplacerait).
bool livreExiste(const QString& dossierSauve, const QString& nom);
// `raisonCopie`, s'il est donné, dit pourquoi la copie a échoué (le message la reprend).
// `sortsMontres`, s'il est donné, est le nombre de sorts que l'écran montre : un livre en cours qui
// n'en a plus autant (changé hors de l'écran) est refusé plutôt que sauvegardé autre que ce qu'on voit.
Sauvegarde sauverLivre(data::Base& livre, const QString& dossierSauve, const QString& nom,
                       const std::function<bool(const QString&, const QString&)>& copier,
                       const QString* raisonCopie = nullptr, std::optional<int> sortsMontres = std::nullopt);

// Un livre sauvegardé lu en entier, avant d'en rien montrer : ses lignes dans l'ordre de la table et
// la taille de la première ligne de TailleLivre (nulle sans ligne). Lève data::ErreurBase, avec le
// texte du moteur, pour un fichier abîmé ou sans l'une des deux tables ou l'un des champs.
struct LivreLu {
  QList<LigneSort> lignes;
  QVariant taille;
};
// Un fichier plus gros que ce que peut tenir un livre est refusé avant d'être lu (LivreHorsMesure) :
// le plus grand livre a 100 pages, et ces bornes en laissent bien plus, même pour des sorts longs ou
// sans niveau.
constexpr qint64 kOctetsLivreMax = 32LL * 1024 * 1024;
constexpr int kSortsLivreMax = 1000;
struct LivreHorsMesure {
  QString raison;  // en français
};
LivreLu lireLivreSauve(const QString& chemin);

}  // namespace quelvane::spellbook
