#pragma once

#include "catalogue/logique/RechercheIndex.h"
#include "data/rapport/Rapport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Ce que la recherche donne à emporter : le fichier CSV des sorts trouvés et leur rapport imprimé.
namespace quelvane::catalogue {

// Les titres des colonnes du CSV, dans l'ordre.
QStringList titresCsv();
// Les valeurs d'un sort dans l'ordre des titres.
QStringList valeursCsv(const SortIndexe& sort);

// Vrai pour un texte qui, après d'éventuelles apostrophes, commence par = + - @, une tabulation ou un
// retour chariot : un tableur le prendrait pour une formule.
bool ressembleAUneFormule(const QString& valeur);

// Un champ tel que le CSV l'écrit : précédé d'une apostrophe s'il ressemble à une formule ; puis entre
// guillemets, guillemets doublés, s'il contient « ; », « " » ou un retour à la ligne ; tel quel sinon.
QString champCsv(const QString& valeur);

// Le fichier CSV des sorts, dans l'ordre donné, pour un tableur français : UTF-8 précédé de sa marque
// (BOM), champs séparés par des points-virgules, lignes terminées par CR LF, une ligne de titres d'abord.
QByteArray csvDesSorts(const IndexRecherche& index, const std::vector<int>& sorts);

// Écrit le fichier d'un seul coup : il n'apparaît que complet, l'ancien reste en place en cas d'échec.
// Rend faux avec la raison, en français, dans `erreur`.
bool ecrireFichier(const QString& chemin, const QByteArray& contenu, QString& erreur);

// Le critère de la recherche en clair (texte tapé et filtres), pour le haut du rapport.
QString texteCriteres(const QString& tape, const FiltresRecherche& filtres);

// Le rapport des sorts trouvés, dans leur ordre, d'après le modèle (Recherche.rpt) : il lit la table
// TempRecherche et la table Criteres (une ligne, champ Texte) qu'on remplit ici dans une base en mémoire.
// Lève data::rapport::ErreurRapport avec un message français (modèle absent ou fautif).
data::rapport::Rapport rapportDesSorts(const QString& cheminModele, const IndexRecherche& index,
                                       const std::vector<int>& sorts, const QString& criteres);

}  // namespace quelvane::catalogue
