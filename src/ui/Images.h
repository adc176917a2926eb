#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quelvane::ui {

// Les images du programme (Game Icons, extraites par tools/extraire_icones.mjs dans assets/icons/).
// Un sens, une image : tous les boutons de retour montrent Retour, tous les ajouts et « Nouveau »
// montrent Ajout, toutes les impressions Imprimer. Un écran choisit par le sens, jamais par le fichier.
enum class Image {
  // Boutons des écrans
  Retour,       // « Retour Menu Précédent »
  Ajout,        // ajouts, « Nouveau », enregistrement d'une fiche
  Imprimer,     // impressions
  Supprimer,    // suppressions
  Ouvrir,       // ouverture d'une fiche ou d'un livre
  Visualiser,   // consultation sans modification
  Enregistrer,  // sauvegarde d'un livre
  Modifier,     // édition
  Valider,      // validation d'un choix
  Retirer,      // retrait d'un élément d'une liste
  Sorts,        // sorts d'une divinité
  // Menus
  SortsMage,
  SortsPretre,
  LivreMage,
  ListePretre,
  Autres,
  Quitter,
  Dieux,
  Entropiste,
  CoutsMage,
  CoutsPretre,
  Parametres,
  Specialistes,
  Lanceurs,
  Profils,    // profils des lanceurs de sorts
  Recherche,  // recherche d'un sort dans tout le catalogue
  Cartes,     // cartes de sorts à imprimer
  // Décorations et divers
  DecoDragon,
  DecoEpees,
  DecoDragonMiroir,
  Contact,
  Plume,
  Programme,
};

// Chemin de ressource (":/icones/retour.svg").
QString cheminImage(Image image);
QIcon icone(Image image);
QPixmap pixmap(Image image, const QSize& taille);

// Embarque les ressources (images et polices) de la bibliothèque ; sans effet la deuxième fois.
void initialiserRessources();

}  // namespace quelvane::ui
