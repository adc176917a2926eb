#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace quelvane::data::rapport {

// Échec d'un rapport (modèle introuvable ou mal écrit, données illisibles) ; message() est le texte
// français montré à l'utilisateur, qui nomme le fichier et, pour un modèle, la ligne.
class ErreurRapport : public std::runtime_error {
 public:
  explicit ErreurRapport(const QString& message);
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Un texte du modèle avec ses variables entre accolades, déjà découpé : morceaux littéraux et noms.
struct Libelle {
  struct Morceau {
    bool variable = false;
    QString texte;  // le texte littéral, ou le nom de la variable
  };
  QList<Morceau> morceaux;

  bool vide() const { return morceaux.isEmpty(); }
  // Remplace chaque variable par la valeur que rend la fonction pour son nom.
  template <typename F>
  QString remplir(F&& valeurDe) const {
    QString texte;
    for (const Morceau& m : morceaux) texte += m.variable ? valeurDe(m.texte) : m.texte;
    return texte;
  }
};

enum class Alignement { Gauche, Centre, Droite };

struct Colonne {
  QString champ;
  QString titre;
  int largeur = 10;  // part relative de la largeur de la page
  Alignement alignement = Alignement::Gauche;
  int ligne = 0;
};

// Ligne pleine largeur sous chaque enregistrement (composantes, texte long) ; omise quand le champ est vide.
struct Detail {
  QString champ;
  Libelle libelle;  // avec {valeur}
  int ligne = 0;
};

struct Cle {
  QString champ;
  bool decroissant = false;
  int ligne = 0;
};

struct Groupe {
  QString champ;
  Libelle entete;  // avec {valeur}
  int ligne = 0;
};

// Somme d'un champ (à la fin, ou sous chaque groupe) ou nombre d'enregistrements.
struct Cumul {
  enum class Genre { Total, SousTotal, Compte };
  Genre genre = Genre::Total;
  QString champ;    // vide pour un compte
  Libelle libelle;  // avec {valeur}
  int ligne = 0;
};

// Valeur d'une autre table du même fichier (sa première ligne), montrée sous le titre.
struct ValeurIsolee {
  QString table;
  QString champ;
  Libelle libelle;  // avec {valeur}
  int ligne = 0;
};

// En-tête ou pied de page : trois parts, à gauche, au centre et à droite ;
// variables {titre}, {date}, {page}, {pages}.
struct Bandeau {
  Libelle gauche, centre, droite;
  bool vide() const { return gauche.vide() && centre.vide() && droite.vide(); }
};

// Un modèle de rapport lu depuis son texte ; le format est décrit dans FORMAT.md, à côté des modèles.
struct Modele {
  QString fichier;  // chemin du modèle, pour les messages
  QString titre;
  QString table;
  int ligneTable = 0;
  QList<Colonne> colonnes;
  QList<Detail> details;
  QList<Cle> ordre;
  std::optional<Groupe> groupe;
  QList<Cumul> cumuls;
  QList<ValeurIsolee> valeurs;
  QString vide;  // texte d'une table sans enregistrement
  Bandeau entete, pied;
  bool paysage = false;

  // Lit et analyse un modèle ; lève ErreurRapport (fichier absent, illisible, ligne fautive).
  static Modele lire(const QString& chemin);
  // Analyse un texte ; le nom du fichier ne sert qu'aux messages.
  static Modele analyser(const QString& texte, const QString& fichier);

  // Début commun des messages sur ce modèle : « Le modèle de rapport « … », ligne n : ».
  QString situer(int ligne, const QString& precision = {}) const;
};

}  // namespace quelvane::data::rapport
