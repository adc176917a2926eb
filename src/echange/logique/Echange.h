#pragma once

#include "data/Base.h"
#include "data/Progression.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <future>
#include <optional>
#include <vector>

// Le fichier d'échange : les données du joueur en JSON (format « quelvane-echange »), pour les partager
// avec sa table ou les passer d'une machine à l'autre. Chaque fiche y porte son identifiant durable :
// une fiche exportée, changée ailleurs puis importée de nouveau est reconnue au lieu d'être doublée.
namespace quelvane::echange {

inline const QString kFormat = QStringLiteral("quelvane-echange");
inline constexpr int kVersion = 1;

// Le texte du schéma JSON du format (assets/echange.schema.json), tel que la construction l'a embarqué.
const char* texteSchema();

// Les sortes de fiches que l'import rapproche une à une. Les six premières vivent dans Sorts.mdb ou
// Sauve/ et se lisent champ par champ ; les profils et les règles de la campagne vivent dans Joueur.mdb.
enum class Sorte { Mage, Pretre, Divinite, Specialiste, Lanceur, Livre, Profil, Regles };
inline constexpr int kNombreSortes = 6;        // celles de Sorts.mdb et des livres
inline constexpr int kToutesLesSortes = 8;
QString texteSorte(Sorte sorte);        // « sort de magicien »…
QString titreSorte(Sorte sorte);        // « Sorts de magicien »…
// Les champs d'une fiche, tels que ses tables les nomment (un livre : son nom et sa taille).
const QStringList& champsDe(Sorte sorte);
// Les champs d'une ligne de livre (TempLivre) et d'une ligne de la liste validée.
const QStringList& champsLigneLivre();
const QStringList& champsLigneListe();

// Une fiche lue dans un fichier ou dans les bases, ses valeurs dans l'ordre de champsDe().
struct Fiche {
  Fiche() = default;
  Fiche(Sorte s, QString u, QVariantList v, QList<QVariantList> l = {}, QString n = {})
      : sorte(s), uid(std::move(u)), valeurs(std::move(v)), lignes(std::move(l)), note(std::move(n)) {}
  Sorte sorte = Sorte::Mage;
  QString uid;  // vide pour une fiche venue d'un CSV
  QVariantList valeurs;
  QList<QVariantList> lignes;  // un livre : ses sorts, dans l'ordre de champsLigneLivre()
  QString note;                // un sort : la note du joueur, vide s'il n'en a pas
  QString proprietaire;        // un livre : l'uid du profil qui le possède, quand ce profil voyage avec lui
  // Un profil : ses sorts manqués (champsSortManque()), son jour en cours (champsJour()) et ses jeux
  // nommés.
  QList<QVariantList> manques, jour;
  struct Jeu {
    QString uid, nom;
    QList<QVariantList> sorts;  // dans l'ordre de champsSortDuJeu()
  };
  QList<Jeu> jeux;
  QString nom() const;         // le nom montré au joueur
};
const QStringList& champsSortManque();  // Sort, NiveauLanceur, uidSort (l'uid du sort dans le fichier)
const QStringList& champsJour();        // Position, Niveau, Sort, Origine, Lance
const QStringList& champsSortDuJeu();   // Position, Niveau, Sort, Origine

struct ListeValidee {
  QList<QVariantList> majeurs, mineurs, dieu;  // dans l'ordre de champsLigneListe()
  bool operator==(const ListeValidee&) const = default;
};

// Ce qu'un fichier apporte, lu et vérifié en entier.
struct Contenu {
  std::vector<Fiche> fiches;
  // La clé naturelle de chaque fiche, dans l'ordre de `fiches`, quand la lecture l'a déjà faite
  // (sinon vide) : l'aperçu ne la refait pas.
  std::vector<QString> cles;
  std::optional<ListeValidee> liste;
  std::vector<Fiche> profils;   // avec leurs jeux du jour
  std::optional<Fiche> regles;  // les règles de la campagne, dans l'ordre de champsDe(Sorte::Regles)
};

// Les bases sur lesquelles on exporte et importe.
struct Bases {
  data::Base& sorts;
  data::Base& liste;
  data::Base& joueur;
  QString dossierSauve;  // les livres sauvegardés
  QString cheminLivre;   // Livre.mdb : un livre importé en est une copie, ses sorts remplacés
};

// ─── Export ─────────────────────────────────────────────────────────────────────────────────────
// Un sort désigné (résultats d'une recherche) : toutes ses lignes de ce nom et de ce niveau.
struct SortDesigne {
  bool pretre = false;
  QString nom;
  QVariant niveau;
};
struct ChoixExport {
  enum class Portee { Tout, Sorte, Pantheon, Sorts, Livre, Profils };
  Portee portee = Portee::Tout;
  Sorte sorte = Sorte::Mage;     // Portee::Sorte
  QString pantheon;              // Portee::Pantheon : ses divinités et leurs prêtres spécialistes
  QList<SortDesigne> sorts;      // Portee::Sorts
  QString livre;                 // Portee::Livre : le nom du livre sauvegardé
  QString profil;                // Portee::Profils : l'uid d'un profil, vide pour tous
};
// Le fichier d'échange du choix. Donne leur identifiant aux fiches qui n'en ont pas encore (rangé dans
// Joueur.mdb). Lève data::ErreurBase ou data::Annulation.
QByteArray exporter(Bases& bases, const ChoixExport& choix, const data::Progression& progression = {});
// Écrit le fichier d'un coup (il n'apparaît que complet) ; rend la raison de l'échec en français.
std::optional<QString> ecrireExport(const QString& chemin, const QByteArray& contenu);

// ─── Lecture d'un fichier ───────────────────────────────────────────────────────────────────────
struct Lecture {
  std::optional<Contenu> contenu;
  QString erreur;  // en français, nommant la fiche et le champ en cause
  // Le document JSON d'un grand fichier, défait sur un autre fil pendant qu'on se sert du contenu
  // (le défaire prend presque le temps de l'avoir lu) ; la dernière copie de la lecture attend la fin.
  std::shared_future<void> menage;
};
inline constexpr qint64 kOctetsFichierMax = 512LL * 1024 * 1024;
inline constexpr int kCaracteresChampMax = 100000;
// Lit et vérifie tout le fichier d'échange (JSON, format, version, schéma, valeurs, identifiants en
// double, noms de livres) ; n'écrit rien.
Lecture lireEchange(const QByteArray& octets, const data::Progression& progression = {});
// Lit un CSV de sorts : celui de la recherche du programme ou celui d'un tableur (points-virgules ou
// virgules, UTF-8 avec ou sans marque). Les fiches n'ont pas d'identifiant.
Lecture lireCsv(const QByteArray& octets);

// ─── Aperçu et import ───────────────────────────────────────────────────────────────────────────
enum class Etat { Nouveau, Change, Identique, Conflit };
QString texteEtat(Etat etat);
enum class Choix { Ajouter, Remplacer, Garder, Renommer };
QString texteChoix(Choix choix);
// Les choix qui ont un sens pour une fiche dans cet état, le choix par défaut d'abord.
QList<Choix> choixPossibles(Etat etat);
// Pour une sorte : les règles de la campagne sont celles de la table du joueur, gardées par défaut.
QList<Choix> choixPossibles(Sorte sorte, Etat etat);

struct Difference {
  QString champ;
  QString ancien, nouveau;  // tels que les écrans les montrent
};

struct Entree {
  Fiche fiche;
  Etat etat = Etat::Nouveau;
  QList<Difference> differences;  // Change et Conflit : ce qui diffère de la fiche d'ici
  QString nomLocal;               // la fiche d'ici rapprochée (vide pour une nouvelle)
  Choix choix = Choix::Ajouter;
  QString autreNom;               // Renommer : le nom sous lequel l'importer
  // Interne : la clé naturelle de la fiche venue (faite une fois, à l'aperçu), la clé et la ligne de la
  // fiche d'ici.
  QString cleVenue;
  QString cleLocale;
  qint64 ligneLocale = 0;
};

struct Apercu {
  std::vector<Entree> entrees;
  std::optional<ListeValidee> liste;  // la liste validée du fichier, quand elle diffère de celle d'ici
  bool remplacerListe = false;

  // Les entrées d'une sorte dans un état, dans l'ordre du fichier.
  std::vector<int> groupe(Sorte sorte, Etat etat) const;
  // Le même choix pour tout un groupe ; faux si ce choix n'a pas de sens pour cet état.
  bool choisirGroupe(Sorte sorte, Etat etat, Choix choix);
  // Le choix d'une entrée ; faux si ce choix n'a pas de sens pour son état.
  bool choisir(int entree, Choix choix, const QString& autreNom = {});
  // Rien à écrire : tout est identique ou gardé.
  bool sansEffet() const;
};

// Rapproche chaque fiche du fichier de celles d'ici : par son identifiant d'abord, puis par sa clé et
// son nom. N'écrit rien. Lève data::ErreurBase.
Apercu preparerApercu(const Contenu& contenu, Bases& bases);

struct BilanImport {
  int ajoutees = 0, remplacees = 0, renommees = 0;
  bool listeRemplacee = false;
  bool reglesRemplacees = false;
};
// Écrit les choix de l'aperçu, tout ou rien : une seule transaction par base, les livres écrits à côté
// et mis en place après. Une annulation ou une erreur ne laisse rien d'écrit. Lève data::ErreurBase,
// data::Annulation, ou std::invalid_argument (nom refusé pour Renommer) avec un texte français.
BilanImport importer(const Apercu& apercu, Bases& bases, const data::Progression& progression = {});

}  // namespace quelvane::echange
