/*
 * Holds the four databases as one group and lends references to them. ouvrir() closes what was
 * open, opens the files, completes the player's schema, then checks the shared tables; the first
 * ErreurBase ends it and comes back as an EchecOuverture. Databases opened before a failure stay
 * reachable, but ouvertes() answers false, since tablesVerifiees_ is set last.
 */
#include "data/Donnees.h"

#include "data/CompletionSchema.h"

namespace quelvane::data {

Base& Donnees::base(Fichier fichier) {
  switch (fichier) {
    case Fichier::Sorts:
      return baseSorts();
    case Fichier::Livre:
      return baseLivre();
    case Fichier::Liste:
      return baseListe();
    case Fichier::Joueur:
      return baseJoueur();
  }
  return baseSorts();
}

// Gives the handle itself, even null, so that ouvrir() can fill it; base() goes through ouverte(),
// which throws on a null one.
std::unique_ptr<Base>& Donnees::poignee(Fichier fichier) {
  switch (fichier) {
    case Fichier::Sorts:
      return baseSorts_;
    case Fichier::Livre:
      return baseLivre_;
    case Fichier::Liste:
      return baseListe_;
    case Fichier::Joueur:
      return baseJoueur_;
  }
  return baseSorts_;
}

Base& Donnees::ouverte(const std::unique_ptr<Base>& base, Fichier fichier) {
  if (!base) throw ErreurBase(QStringLiteral("la base ") + nomFichier(fichier) + QStringLiteral(" est fermée"));
  return *base;
}

std::optional<EchecOuverture> Donnees::ouvrir(const QString& cheminDonnees) {
  fermer();
  for (const Fichier fichier : fichiersDeDonnees()) {
    try {
      // Creation comes first because Base::ouvrir never creates a file. Folder and name are joined
      // as they are, so cheminDonnees must end with its separator.
      if (fichier == Fichier::Joueur) creerJoueurSiAbsent(cheminDonnees + nomFichier(fichier));
      poignee(fichier) = Base::ouvrir(cheminDonnees + nomFichier(fichier));
    } catch (const ErreurBase& e) {
      return EchecOuverture{EchecOuverture::Genre::Base, e.texte(), e.code(), e.chemin()};
    }
  }
  // Un Joueur.mdb d'une version antérieure reçoit les tables de celle-ci avant qu'on les lise.
  try {
    completerSelonSchema(*baseJoueur_, sectionJoueur());
  } catch (const ErreurBase& e) {
    // An error that carries no path, such as a missing embedded schema, is reported against the
    // player's file.
    return EchecOuverture{EchecOuverture::Genre::Base, e.texte(), e.code(),
                          e.chemin().isEmpty() ? baseJoueur_->chemin() : e.chemin()};
  }
  const auto& tables = tablesPartagees();
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const DefinitionTable& table = tables[i];
    // Le schéma déjà chargé suffit d'ordinaire ; un champ qui manque, la requête le fait nommer.
    if (base(table.fichier).aLesChamps(table.nom, table.champs)) continue;
    // aLesChamps also answers false for a view, so its refusal is not yet a failure: only an
    // ErreurBase from this query stops the opening.
    try {
      // Lire chaque champ attendu fait nommer par le moteur celui qui manquerait.
      QStringList champs;
      for (const QString& champ : table.champs) champs << Base::identifiant(champ);
      base(table.fichier)
          .requete(QStringLiteral("SELECT ") + champs.join(u',') + QStringLiteral(" FROM ") +
                   Base::identifiant(table.nom) + QStringLiteral(" LIMIT 0"));
    } catch (const ErreurBase& e) {
      return EchecOuverture{EchecOuverture::Genre::Enregistrement, e.texte(), e.code(), e.chemin()};
    }
  }
  tablesVerifiees_ = true;
  return std::nullopt;
}

// References lent earlier by base() and the accessors are invalid from here on.
void Donnees::fermer() {
  tablesVerifiees_ = false;
  baseJoueur_.reset();
  baseListe_.reset();
  baseLivre_.reset();
  baseSorts_.reset();
}

}  // namespace quelvane::data
