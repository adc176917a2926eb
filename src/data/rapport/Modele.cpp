/*
 * Reads a report template, a text of « keyword: value » lines, and builds the Modele it describes.
 * lire checks the file and decodes it, then analyser takes the lines one by one and fills the
 * model. A small helper made for each line carries its number and the shared checks. The first
 * mistake stops the reading with an ErreurRapport written for the user, which in analyser says
 * where it is. What depends on the whole file, such as a missing title or a sub-total without a
 * group, is checked after the last line.
 */
#include "data/rapport/Modele.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace quelvane::data::rapport {

// The message is kept twice: as bytes for what(), and as a QString so that it can be displayed
// without converting it back.
ErreurRapport::ErreurRapport(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

namespace {

// Un modèle est un petit texte : au-delà, c'est un autre fichier pris pour un modèle.
constexpr qint64 kTailleMaximale = 1024 * 1024;

QString guillemets(const QString& texte) { return QStringLiteral("« ") + texte + QStringLiteral(" »"); }

// Checks and messages for one line of the template. It keeps a reference to the model, which must
// outlive it and already hold its file name, since the messages quote it.
class Analyseur {
 public:
  Analyseur(Modele& modele, int ligne) : modele_(modele), ligne_(ligne) {}

  // Being marked as not returning lets a function such as alignementDe end on this call without a
  // value to return.
  [[noreturn]] void echec(const QString& texte) const { throw ErreurRapport(modele_.situer(ligne_) + texte); }

  // Découpe un texte à variables ; chaque nom doit être permis ici.
  Libelle libelle(const QString& texte, const QSet<QString>& permises) const {
    // « Total {{net}} : {valeur} » gives two pieces: the text « Total {net} : » with its final
    // space, then the variable « valeur ».
    Libelle resultat;
    QString courant;
    auto pousser = [&](bool variable, const QString& t) {
      // Empty text between or around variables is not stored, so « {valeur} » alone gives a single
      // piece.
      if (!variable && t.isEmpty()) return;
      resultat.morceaux.append({variable, t});
    };
    for (qsizetype i = 0; i < texte.size(); ++i) {
      const QChar c = texte[i];
      // Doubled braces are tested before single ones; otherwise « {{ » would be taken for the
      // start of a variable.
      if (c == u'{' && i + 1 < texte.size() && texte[i + 1] == u'{') {
        courant += u'{';
        ++i;
      } else if (c == u'}' && i + 1 < texte.size() && texte[i + 1] == u'}') {
        courant += u'}';
        ++i;
      } else if (c == u'{') {
        const qsizetype fin = texte.indexOf(u'}', i + 1);
        if (fin < 0) echec(QStringLiteral("accolade « { » sans « } » dans ") + guillemets(texte) + u'.');
        const QString nom = texte.mid(i + 1, fin - i - 1).trimmed();
        // Spaces inside the braces are accepted but case counts: « { valeur } » passes and «
        // {Valeur} » is refused.
        if (!permises.contains(nom)) {
          QStringList noms(permises.begin(), permises.end());
          // A QSet has no fixed order; sorting makes the same mistake give the same message.
          noms.sort();
          for (QString& n : noms) n = u'{' + n + u'}';
          echec(QStringLiteral("variable ") + guillemets(u'{' + nom + u'}') +
                QStringLiteral(" inconnue ici") +
                (noms.isEmpty()
                     ? QStringLiteral(" : ce texte n'en prend aucune.")
                     : QStringLiteral(" ; on peut écrire ") + noms.join(QStringLiteral(", ")) + u'.'));
        }
        // The text gathered so far goes in before the variable, which keeps the pieces in reading
        // order.
        pousser(false, courant);
        courant.clear();
        pousser(true, nom);
        // Resumes on the closing brace, which the loop then steps over.
        i = fin;
      } else if (c == u'}') {
        echec(QStringLiteral("accolade « } » sans « { » dans ") + guillemets(texte) +
              QStringLiteral(" (pour une accolade, écrivez « }} »)."));
      } else {
        courant += c;
      }
    }
    // Stores the text that follows the last variable, or the whole text when there is none.
    pousser(false, courant);
    return resultat;
  }

  // Requires at least one variable, and « valeur » is the one name allowed. « {{valeur}} » does
  // not count, because it stands for literal text.
  Libelle libelleAvecValeur(const QString& texte) const {
    Libelle l = libelle(texte, {QStringLiteral("valeur")});
    const bool avecValeur = std::any_of(l.morceaux.cbegin(), l.morceaux.cend(),
                                        [](const Libelle::Morceau& m) { return m.variable; });
    if (!avecValeur)
      echec(QStringLiteral("le libellé ") + guillemets(texte) + QStringLiteral(" doit contenir {valeur}."));
    return l;
  }

  // The callers pass trimmed text, so a name made of spaces is refused as well. The role completes
  // the sentence shown to the user.
  QString champ(const QString& texte, const QString& role) const {
    if (texte.isEmpty()) echec(QStringLiteral("il manque le nom du champ ") + role + u'.');
    return texte;
  }

  // An empty value still splits into one empty part, so a minimum of 1 does not catch it; champ or
  // libelleAvecValeur does that afterwards.
  void parts(const QStringList& p, int minimum, int maximum, const QString& forme) const {
    if (p.size() < minimum || p.size() > maximum)
      echec(QStringLiteral("cette ligne s'écrit ") + guillemets(forme) + u'.');
  }

  // The counter must start at 0, meaning not seen yet, which works because lines are numbered from
  // 1. It then keeps the line of the first use, for the message about the second.
  void unique(const QString& motCle, int& dejaVu) const {
    if (dejaVu != 0)
      echec(guillemets(motCle) + QStringLiteral(" est déjà donné ligne ") + QString::number(dejaVu) + u'.');
    dejaVu = ligne_;
  }

 private:
  Modele& modele_;
  int ligne_;
};

// Case is ignored. A fourth part present but blank is refused, unlike a blank width, which keeps
// its default.
Alignement alignementDe(const Analyseur& a, const QString& texte) {
  const QString t = texte.toLower();
  if (t == u"gauche") return Alignement::Gauche;
  if (t == u"centre") return Alignement::Centre;
  if (t == u"droite") return Alignement::Droite;
  a.echec(QStringLiteral("l'alignement ") + guillemets(texte) +
          QStringLiteral(" doit être gauche, centre ou droite."));
}

// Décode en UTF-8 ; une séquence invalide est signalée à sa ligne.
QString decoder(const QByteArray& octets, const QString& fichier) {
  QByteArray texte = octets;
  // A byte order mark left in place would stick to the first keyword, which would then not be
  // recognised.
  if (texte.startsWith("\xEF\xBB\xBF")) texte.remove(0, 3);
  // Splitting before decoding is possible because in UTF-8 the newline byte does not occur inside
  // a longer character. It is what lets an error be tied to its line.
  const QList<QByteArray> lignes = texte.split('\n');
  QStringList decodees;
  for (int i = 0; i < lignes.size(); ++i) {
    // A new decoder for each line, so that an error it reports belongs to that line.
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString ligne = decodeur(lignes[i]);
    if (decodeur.hasError()) {
      Modele m;
      m.fichier = fichier;
      throw ErreurRapport(m.situer(i + 1) + QStringLiteral("le texte n'est pas en UTF-8."));
    }
    decodees << ligne;
  }
  return decodees.join(u'\n');
}

}  // namespace

QString Modele::situer(int ligne, const QString& precision) const {
  QString debut = QStringLiteral("Le modèle de rapport ") + guillemets(QDir::toNativeSeparators(fichier));
  if (ligne > 0) debut += QStringLiteral(", ligne ") + QString::number(ligne);
  if (!precision.isEmpty()) debut += u' ' + precision;
  return debut + QStringLiteral(" : ");
}

Modele Modele::lire(const QString& chemin) {
  Modele pourMessages;
  pourMessages.fichier = chemin;
  const QString affiche = guillemets(QDir::toNativeSeparators(chemin));
  const QFileInfo info(chemin);
  if (!info.exists())
    throw ErreurRapport(QStringLiteral("Le modèle de rapport ") + affiche +
                        QStringLiteral(" est introuvable."));
  // Folders and oversized files are turned away before opening, so a large file chosen by mistake
  // is not loaded.
  if (info.isDir() || info.size() > kTailleMaximale)
    throw ErreurRapport(QStringLiteral("Le fichier ") + affiche +
                        QStringLiteral(" n'est pas un modèle de rapport."));
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly))
    throw ErreurRapport(QStringLiteral("Le modèle de rapport ") + affiche +
                        QStringLiteral(" ne peut pas être lu : ") + fichier.errorString() + u'.');
  // The amount read stays bounded even if the file has grown since its size was taken.
  const QByteArray octets = fichier.read(kTailleMaximale + 1);
  // read returns what it could get, so a failure has to be looked for in the error state and not
  // in the bytes.
  if (fichier.error() != QFileDevice::NoError)
    throw ErreurRapport(QStringLiteral("Le modèle de rapport ") + affiche +
                        QStringLiteral(" ne peut pas être lu : ") + fichier.errorString() + u'.');
  return analyser(decoder(octets, chemin), chemin);
}

// Lines may come in any order, apart from the columns, details, sort keys, totals and isolated
// values, which are kept in the order written.
Modele Modele::analyser(const QString& texte, const QString& fichier) {
  Modele m;
  m.fichier = fichier;
  const QStringList lignes = texte.split(u'\n');
  // Each holds the line where its keyword was first seen, or 0.
  int vuTitre = 0, vuOrdre = 0, vuGroupe = 0, vuVide = 0, vuEntete = 0, vuPied = 0, vuOrientation = 0;
  const QSet<QString> variablesBandeau = {QStringLiteral("titre"), QStringLiteral("date"),
                                          QStringLiteral("page"), QStringLiteral("pages")};
  int premierSousTotal = 0;

  for (int i = 0; i < lignes.size(); ++i) {
    const int numero = i + 1;
    const Analyseur a(m, numero);
    QString ligne = lignes[i];
    if (ligne.endsWith(u'\r')) ligne.chop(1);
    ligne = ligne.trimmed();
    // A « # » starts a comment at the head of a line only; further along it belongs to the value.
    if (ligne.isEmpty() || ligne.startsWith(u'#')) continue;

    // The first colon separates keyword and value, so « titre: Sorts : liste » gives the title «
    // Sorts : liste ».
    const qsizetype deuxPoints = ligne.indexOf(u':');
    if (deuxPoints < 0)
      a.echec(QStringLiteral("une ligne s'écrit « mot-clé : valeur », et celle-ci n'a pas de « : »."));
    QString cle = ligne.left(deuxPoints).trimmed().toLower();
    const QString valeur = ligne.mid(deuxPoints + 1).trimmed();
    QStringList p = valeur.split(u'|');
    for (QString& morceau : p) morceau = morceau.trimmed();
    // Les mots-clés s'écrivent avec ou sans accent.
    if (cle == u"detail") cle = QStringLiteral("détail");
    if (cle == u"entete") cle = QStringLiteral("entête");

    if (cle == u"titre") {
      a.unique(cle, vuTitre);
      if (valeur.isEmpty()) a.echec(QStringLiteral("le titre est vide."));
      m.titre = valeur;
    } else if (cle == u"table") {
      a.unique(cle, m.ligneTable);
      a.parts(p, 1, 1, QStringLiteral("table: NomDeLaTable"));
      m.table = a.champ(p[0], QStringLiteral("de la table"));
    } else if (cle == u"colonne") {
      a.parts(p, 2, 4, QStringLiteral("colonne: Champ | Titre | largeur | alignement"));
      Colonne c;
      c.champ = a.champ(p[0], QStringLiteral("de la colonne"));
      c.titre = p[1];
      c.ligne = numero;
      // The width is optional and may be left blank to reach the alignment, as in « colonne: Nom |
      // Nom | | droite »; the default then stays.
      if (p.size() > 2 && !p[2].isEmpty()) {
        bool ok = false;
        c.largeur = p[2].toInt(&ok);
        if (!ok || c.largeur < 1 || c.largeur > 100)
          a.echec(QStringLiteral("la largeur ") + guillemets(p[2]) +
                  QStringLiteral(" doit être un nombre entier de 1 à 100."));
      }
      if (p.size() > 3) c.alignement = alignementDe(a, p[3]);
      m.colonnes << c;
    } else if (cle == u"détail") {
      a.parts(p, 2, 2, QStringLiteral("détail: Champ | libellé avec {valeur}"));
      m.details << Detail{a.champ(p[0], QStringLiteral("du détail")), a.libelleAvecValeur(p[1]), numero};
    } else if (cle == u"ordre") {
      a.unique(cle, vuOrdre);
      a.parts(p, 1, 1, QStringLiteral("ordre: Champ, Champ décroissant, …"));
      // A blank entry, such as one left by a trailing comma, is refused by champ below.
      for (const QString& morceau : valeur.split(u',')) {
        QString nom = morceau.trimmed();
        Cle k;
        k.ligne = numero;
        const qsizetype espace = nom.lastIndexOf(u' ');
        const QString sens = espace < 0 ? QString() : nom.mid(espace + 1).toLower();
        // The last word counts as a direction only if it is one of these two. « Niveau décroissant
        // » sorts on « Niveau » downwards, while « Date de fin » stays a whole field name.
        if (sens == u"décroissant" || sens == u"croissant") {
          k.decroissant = sens == u"décroissant";
          nom = nom.left(espace).trimmed();
        }
        k.champ = a.champ(nom, QStringLiteral("dans l'ordre"));
        m.ordre << k;
      }
    } else if (cle == u"groupe") {
      a.unique(cle, vuGroupe);
      a.parts(p, 2, 2, QStringLiteral("groupe: Champ | en-tête avec {valeur}"));
      m.groupe = Groupe{a.champ(p[0], QStringLiteral("du groupe")), a.libelleAvecValeur(p[1]), numero};
    } else if (cle == u"total" || cle == u"sous-total") {
      a.parts(p, 2, 2, cle + QStringLiteral(": Champ | libellé avec {valeur}"));
      const bool sousTotal = cle == u"sous-total";
      // Only noted here, since the « groupe: » line may come later in the file. The first
      // sub-total is the one the message will point to.
      if (sousTotal && premierSousTotal == 0) premierSousTotal = numero;
      m.cumuls << Cumul{sousTotal ? Cumul::Genre::SousTotal : Cumul::Genre::Total,
                        a.champ(p[0], QStringLiteral("du ") + cle), a.libelleAvecValeur(p[1]), numero};
    } else if (cle == u"compte") {
      a.parts(p, 1, 1, QStringLiteral("compte: libellé avec {valeur}"));
      m.cumuls << Cumul{Cumul::Genre::Compte, {}, a.libelleAvecValeur(p[0]), numero};
    } else if (cle == u"valeur") {
      a.parts(p, 2, 2, QStringLiteral("valeur: Table.Champ | libellé avec {valeur}"));
      const qsizetype point = p[0].indexOf(u'.');
      // Refuses a missing point, « .Champ » and « Table. ». The cut is made at the first point, so
      // « A.B.C » means field « B.C » of table « A ».
      if (point <= 0 || point == p[0].size() - 1)
        a.echec(QStringLiteral("la valeur se désigne par ") + guillemets(QStringLiteral("Table.Champ")) +
                QStringLiteral(", et non ") + guillemets(p[0]) + u'.');
      m.valeurs << ValeurIsolee{p[0].left(point).trimmed(), p[0].mid(point + 1).trimmed(),
                                a.libelleAvecValeur(p[1]), numero};
    } else if (cle == u"vide") {
      a.unique(cle, vuVide);
      // Unlike the title, this text may be left empty.
      m.vide = valeur;
    } else if (cle == u"entête" || cle == u"pied") {
      a.unique(cle, cle == u"pied" ? vuPied : vuEntete);
      a.parts(p, 1, 3, cle + QStringLiteral(": gauche | centre | droite"));
      Bandeau b;
      // Parts are read from left to right and the missing ones stay as they were: « pied: | {page}
      // » fills the centre and leaves the left side empty.
      b.gauche = a.libelle(p[0], variablesBandeau);
      if (p.size() > 1) b.centre = a.libelle(p[1], variablesBandeau);
      if (p.size() > 2) b.droite = a.libelle(p[2], variablesBandeau);
      (cle == u"pied" ? m.pied : m.entete) = b;
    } else if (cle == u"orientation") {
      a.unique(cle, vuOrientation);
      const QString o = valeur.toLower();
      if (o != u"portrait" && o != u"paysage")
        a.echec(QStringLiteral("l'orientation ") + guillemets(valeur) +
                QStringLiteral(" doit être portrait ou paysage."));
      m.paysage = o == u"paysage";
    } else {
      a.echec(QStringLiteral("mot-clé ") + guillemets(ligne.left(deuxPoints).trimmed()) +
              QStringLiteral(" inconnu."));
    }
  }

  // A missing line has no number of its own, so the message points to the last line of the file.
  const int derniere = std::max<int>(1, static_cast<int>(lignes.size()));
  auto manque = [&](const QString& forme) {
    throw ErreurRapport(m.situer(derniere, QStringLiteral("(fin du fichier)")) +
                        QStringLiteral("il manque la ligne ") + guillemets(forme) + u'.');
  };
  // A blank title or table name was already refused on its line, so an empty one here means the
  // keyword did not appear.
  if (m.titre.isEmpty()) manque(QStringLiteral("titre: …"));
  if (m.table.isEmpty()) manque(QStringLiteral("table: …"));
  if (m.colonnes.isEmpty()) manque(QStringLiteral("colonne: Champ | Titre | largeur"));
  if (premierSousTotal != 0 && !m.groupe)
    Analyseur(m, premierSousTotal).echec(QStringLiteral("un sous-total demande une ligne « groupe: »."));
  return m;
}

}  // namespace quelvane::data::rapport
