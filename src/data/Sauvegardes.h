#pragma once

#include "data/Progression.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace quelvane::data {

// Les sauvegardes des données du joueur : les fichiers de BDonnées/ et les livres de Sauve/, copiés
// par la sauvegarde en ligne du moteur (une copie cohérente même d'une base ouverte ailleurs), dans
// <dossier des données>/Sauvegardes/<date>/. Une sauvegarde s'écrit dans un dossier caché puis prend
// son nom d'un coup : interrompue, elle ne laisse aucune sauvegarde à moitié faite et ne touche ni
// aux autres ni aux données.
inline constexpr int kSauvegardesGardeesParDefaut = 10;

QString dossierSauvegardes(const QString& dossierDonnees);

// Ce qu'une sauvegarde contient, pour la choisir dans une liste.
struct InfoSauvegarde {
  QString nom;       // le nom de son dossier
  QDateTime date;    // quand elle a été faite (heure locale)
  qint64 sortsMage = 0, sortsPretre = 0, divinites = 0, specialistes = 0, lanceurs = 0, livres = 0;
};

// Le nombre de sauvegardes gardées : le réglage rangé dans Joueur.mdb, sinon la valeur par défaut.
int sauvegardesGardees(const QString& dossierDonnees);
// Range le réglage (au moins 1).
void fixerSauvegardesGardees(const QString& dossierDonnees, int nombre);

// Ce qu'une sauvegarde ou une restauration a donné.
struct ResultatSauvegarde {
  QString nom;         // la sauvegarde faite (pour une restauration : celle de l'état remplacé)
  QString erreur;      // en français, quand elle a échoué
  bool annulee = false;  // arrêtée par le joueur : rien n'a été écrit
  bool reussie() const { return erreur.isEmpty() && !annulee; }
};

// Fait une sauvegarde puis ne garde que les `garder` plus récentes. L'arrêt demandé par la progression
// est rattrapé ici : le résultat le dit, et rien n'a été laissé.
ResultatSauvegarde sauvegarder(const QString& dossierDonnees, int garder, const Progression& progression = {});

// Les sauvegardes, la plus récente d'abord.
QList<InfoSauvegarde> listeSauvegardes(const QString& dossierDonnees);

// Remet les données dans l'état de la sauvegarde nommée. Les bases doivent être fermées par l'appelant,
// qui les rouvre ensuite. L'état remplacé est d'abord sauvegardé lui-même (il rejoint la liste, sans
// jamais faire partir celle qu'on restaure). Chaque fichier est écrit à côté puis mis en place : une
// annulation avant la mise en place ne change rien.
ResultatSauvegarde restaurer(const QString& dossierDonnees, const QString& nom, int garder,
                                 const Progression& progression = {});

// Copie cohérente d'une base SQLite par la sauvegarde en ligne du moteur, vers un fichier neuf écrit
// à côté de la cible puis renommé sur elle. Lève ErreurBase ou Annulation.
void copierBase(const QString& source, const QString& cible, const Progression& progression = {});
// La même copie laissée à côté de la cible, sous un nom à part qu'elle rend ; mettreEnPlace() la pose
// ensuite sur la cible d'un seul renommage (qui remplace une cible existante).
QString copierBaseACote(const QString& source, const QString& cible);
void mettreEnPlace(const QString& fichierPret, const QString& cible);

}  // namespace quelvane::data
