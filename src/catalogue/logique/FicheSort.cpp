/*
 * Links the boxes of a spell's card to the columns of the two spell tables, and carries texts both
 * ways. One list of box and column pairs per genre drives reading, saving, length checks and blank
 * cards, so a pair added there is taken up by all of them. Texts travel as a map from box name to
 * text.
 */
#include "catalogue/logique/FicheSort.h"

#include "catalogue/logique/Niveau.h"
#include "data/Valeur.h"

namespace quelvane::catalogue {

namespace {

// Les noms propres à chacun des deux genres de sorts, en un seul endroit.
struct NomsDuGenre {
  QString table, categorie, boiteCategorie;
};

// The two sets are built once and live until the program ends, so the returned reference stays
// valid.
const NomsDuGenre& nomsDuGenre(GenreSort genre) {
  static const NomsDuGenre mage{QStringLiteral("Magicien"), QStringLiteral("Ecole"), QStringLiteral("TEcole")};
  static const NomsDuGenre pretre{QStringLiteral("Prêtre"), QStringLiteral("Sphère"), QStringLiteral("TSphère")};
  return genre == GenreSort::Mage ? mage : pretre;
}

QList<ChampFiche> construire(GenreSort genre) {
  QList<ChampFiche> champs{{QStringLiteral("TSort"), QStringLiteral("Sort")},
                           {QStringLiteral("TNiveau"), QStringLiteral("Niveau")},
                           {boiteCategorie(genre), categorieDuGenre(genre)},
                           {QStringLiteral("TPortée"), QStringLiteral("Portée")},
                           {QStringLiteral("TLivrePages"), QStringLiteral("Réf")},
                           {QStringLiteral("TEléments"), QStringLiteral("Elts")},
                           {QStringLiteral("TTI"), QStringLiteral("TI")},
                           {QStringLiteral("TDurée"), QStringLiteral("Durée")},
                           {QStringLiteral("TZone"), QStringLiteral("Zeffet")},
                           {QStringLiteral("TJP"), QStringLiteral("JP")},
                           {QStringLiteral("TRévers"), QStringLiteral("Révers")},
                           {QStringLiteral("TDiscr"), QStringLiteral("Discrétion")},
                           {QStringLiteral("TKnock"), QStringLiteral("Knockdown")},
                           {QStringLiteral("TCritique"), QStringLiteral("Critique")},
                           {QStringLiteral("TComposantes"), QStringLiteral("Compo")}};
  // Magicien spells get no god box, so every loop over champsFiche() passes it over for them.
  if (genre == GenreSort::Pretre) champs << ChampFiche{kBoiteDieu, QStringLiteral("Dieux")};
  return champs;
}

}  // namespace

// Both lists are built at the first call, whichever genre is asked for, and then shared by
// reference.
const QList<ChampFiche>& champsFiche(GenreSort genre) {
  static const QList<ChampFiche> mage = construire(GenreSort::Mage);
  static const QList<ChampFiche> pretre = construire(GenreSort::Pretre);
  return genre == GenreSort::Mage ? mage : pretre;
}

QString tableDuGenre(GenreSort genre) { return nomsDuGenre(genre).table; }
QString categorieDuGenre(GenreSort genre) { return nomsDuGenre(genre).categorie; }
QString boiteCategorie(GenreSort genre) { return nomsDuGenre(genre).boiteCategorie; }
int longueurMaximale(const QString& boite) {
  if (boite == kBoiteNotes) return kLongueurNote;
  return boite == u"TComposantes" ? kLongueurTexteLong : kLongueurLigne;
}

// Measures the trimmed text, as enregistrerSort() writes it, so spaces at the ends do not count.
// Returns the names of the boxes at fault, and an empty list when all fit.
QStringList boitesTropLongues(GenreSort genre, const TextesFiche& textes) {
  QStringList trop;
  for (const ChampFiche& c : champsFiche(genre))
    if (textes.value(c.boite).trimmed().size() > longueurMaximale(c.boite)) trop << c.boite;
  return trop;
}

// Only the exact text « 0 » is hidden; an empty text counts as shown.
bool dieuAffiche(const QString& dieux) { return dieux != u"0"; }

// Updates the given row, or adds one when ligne is empty, and returns the number of the row
// written. Throws if the row to update is gone.
qint64 enregistrerSort(data::Base& base, GenreSort genre, std::optional<qint64> ligne, const TextesFiche& textes) {
  data::Enregistrements jeu = ligne ? base.ligne(tableDuGenre(genre), *ligne)
                        : base.selection(tableDuGenre(genre), QStringLiteral("0"));
  if (ligne) {
    if (jeu.vide()) throw data::ErreurBase(QStringLiteral("L'enregistrement n'existe plus dans la base"));
    jeu.modifier();
  } else {
    jeu.ajouter();
  }
  // If any field or the final validation fails, the pending change is cancelled and the same
  // exception goes on to the caller, so a half-written spell is not kept.
  try {
    for (const ChampFiche& c : champsFiche(genre)) {
      const QString texte = textes.value(c.boite).trimmed();
      // The level is converted from its text before being written, and Elts and Révers are put in
      // capitals: « v, s » is stored as « V, S ». The other fields are stored as typed, without
      // the spaces at their ends.
      if (c.champ == u"Niveau")
        jeu.ecrire(c.champ, niveauDepuisTexte(texte));
      else if (c.champ == u"Elts" || c.champ == u"Révers")
        jeu.ecrire(c.champ, texte.toUpper());
      else
        jeu.ecrire(c.champ, texte);
    }
    jeu.valider();
  } catch (...) {
    jeu.annuler();
    throw;
  }
  return jeu.rowidEcrit();
}

// False means that no row had this number, for example because the spell was already deleted.
bool supprimerSort(data::Base& base, GenreSort genre, qint64 ligne) {
  return base.executer(QStringLiteral("DELETE FROM ") + data::Base::identifiant(tableDuGenre(genre)) +
                           QStringLiteral(" WHERE rowid = ?1"),
                       {QVariant::fromValue<qlonglong>(ligne)}) > 0;
}

std::optional<TextesFiche> textesDuSort(data::Base& base, GenreSort genre, qint64 ligne) {
  data::Enregistrements jeu = base.ligne(tableDuGenre(genre), ligne);
  if (jeu.vide()) return std::nullopt;
  jeu.premier();
  return textesDepuisLigne(jeu, genre);
}

// Reads the row the set stands on, so the caller must first have moved to one, as textesDuSort()
// does with premier(). A null column gives an empty text, and a level stored as a number goes
// through texteDuNiveau().
TextesFiche textesDepuisLigne(const data::Enregistrements& jeu, GenreSort genre) {
  TextesFiche textes;
  for (const ChampFiche& c : champsFiche(genre)) {
    const QVariant v = jeu.champ(c.champ);
    if (v.isNull())
      textes[c.boite] = QString();
    else if (c.champ == u"Niveau" && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong))
      textes[c.boite] = texteDuNiveau(v.toDouble());
    else
      textes[c.boite] = data::texteDeValeur(v);  // un niveau écrit en texte se montre tel qu'il est
  }
  return textes;
}

// Every box of the genre gets an entry, empty except for the god. For a magicien the dieu argument
// has no effect, as there is no such box.
TextesFiche textesVides(GenreSort genre, const QString& dieu) {
  TextesFiche textes;
  for (const ChampFiche& c : champsFiche(genre)) textes[c.boite] = c.boite == kBoiteDieu ? dieu : QString();
  return textes;
}

}  // namespace quelvane::catalogue
