#include "catalogue/FicheSortEcran.h"

#include "ui/Boites.h"
#include "ui/Echec.h"
#include "ui/Etat.h"
#include "catalogue/logique/NotesFiche.h"
#include "data/NotesSorts.h"
#include "catalogue/logique/RechercheAvis.h"
#include "catalogue/logique/RequetesSorts.h"
#include "catalogue/logique/CartesSorts.h"
#include "ui/ChoixCartes.h"
#include "ui/Impression.h"
#include "ui/Services.h"
#include "ui/Style.h"
#include "ui/Textes.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>

namespace quelvane::catalogue {

namespace {

const QString kSortAjoute = QStringLiteral("Sort ajouté avec succès !");
const QString kSortModifie = QStringLiteral("Sort modifié avec succès !");
const QString kSortSupprime = QStringLiteral("Sort supprimé avec succès !");
const QString kSortDisparu = QStringLiteral("Ce sort n'existe plus dans la base : rien n'a été supprimé.");
const QString kPasEncoreEnregistre =
    QStringLiteral("Ce sort n'a pas encore été enregistré : il n'y a rien à supprimer.");

QString questionAutreCategorie(GenreSort genre) {
  return QStringLiteral("Voulez-vous ajouter ce Sort\n") +
         (genre == GenreSort::Mage ? QStringLiteral("à une autre Ecole ?") : QStringLiteral("à une autre Sphère ?"));
}

// La légende de chaque boîte, pour dire laquelle ne tient pas dans son champ.
QString legendeBoite(const QString& boite) {
  static const QHash<QString, QString> legendes{
      {QStringLiteral("TSort"), QStringLiteral("Sort")},
      {QStringLiteral("TNiveau"), QStringLiteral("Niveau")},
      {QStringLiteral("TEcole"), QStringLiteral("Ecole")},
      {QStringLiteral("TSphère"), QStringLiteral("Sphère")},
      {QStringLiteral("TDieu"), QStringLiteral("Dieu")},
      {QStringLiteral("TPortée"), QStringLiteral("Portée")},
      {QStringLiteral("TEléments"), QStringLiteral("Eléménts")},
      {QStringLiteral("TTI"), QStringLiteral("T.I.")},
      {QStringLiteral("TZone"), QStringLiteral("Zone effets")},
      {QStringLiteral("TJP"), QStringLiteral("J.P.")},
      {QStringLiteral("TRévers"), QStringLiteral("Réversible")},
      {QStringLiteral("TDurée"), QStringLiteral("Durée")},
      {QStringLiteral("TDiscr"), QStringLiteral("Discrétion")},
      {QStringLiteral("TKnock"), QStringLiteral("Knockdown")},
      {QStringLiteral("TCritique"), QStringLiteral("Critique")},
      {QStringLiteral("TComposantes"), QStringLiteral("Composantes Matérielles")},
      {QStringLiteral("TLivrePages"), QStringLiteral("Livre/Pages")}};
  return legendes.value(boite, boite);
}

}  // namespace

FicheSortEcran::FicheSortEcran(GenreSort genre)
    : EcranFiche(nomFiche(genre), genre == GenreSort::Mage ? QStringLiteral("Magiciens") : QStringLiteral("Prêtres")),
      genre_(genre) {
  auto* colonne = ui::style::colonneEcran(this);
  colonne->addWidget(ui::style::titre(
      genre == GenreSort::Mage ? QStringLiteral("Sort de Magiciens") : QStringLiteral("Sort de Prêtres"), this));

  auto* panneau = new ui::style::Panneau(this);
  auto* dansPanneau = new QVBoxLayout(panneau);
  dansPanneau->setContentsMargins(ui::style::kBordurePanneau + 12, ui::style::kBordurePanneau + 10,
                                  ui::style::kBordurePanneau + 12, ui::style::kBordurePanneau + 10);
  formulaire_ = new FormulaireSort(genre, FormulaireSort::Rendu::Ecran, panneau);
  dansPanneau->addWidget(formulaire_);
  colonne->addWidget(panneau);

  ajout_ = boutonImage(QStringLiteral("CAjout"), ui::Image::Ajout, QStringLiteral("Ajout d'un Sort"),
                       [this] { enregistrer(); });
  suppression_ = boutonImage(QStringLiteral("CSupprimer"), ui::Image::Supprimer, QStringLiteral("Suppression du Sort"),
                             [this] { supprimer(); });
  impression_ = boutonImage(QStringLiteral("CImprimer"), ui::Image::Imprimer, QStringLiteral("Impression du Sort"),
                            [this] { imprimer(); });
  cartes_ = boutonImage(QStringLiteral("CCartes"), ui::Image::Cartes, QStringLiteral("Carte du Sort"),
                        [this] { imprimerCarte(); });
  QToolButton* retour = boutonRetour(QStringLiteral("Retour menu Précédent"));
  auto* boutons = new QHBoxLayout;
  boutons->setSpacing(10);
  for (QToolButton* b : {ajout_, suppression_, impression_}) {
    // Cachés en consultation, ils gardent leur place : le retour ne bouge pas.
    ui::style::garderPlaceCache(b);
    boutons->addWidget(b);
  }
  boutons->addWidget(cartes_);
  boutons->addStretch();
  boutons->addWidget(retour);
  colonne->addLayout(boutons);

  vider();
}

void FicheSortEcran::recevoir(const ui::OuvertureFiche& ouverture) {
  dieuOuvert_ = ouverture.textes.value(kBoiteDieu);
  vider();
  formulaire_->remplir(ouverture.textes);
  lireNote();
  if (genre_ == GenreSort::Pretre) formulaire_->montrerDieu(dieuAffiche(dieuOuvert_));
  // En consultation les boîtes sont en lecture seule : rien de ce qu'on y taperait ne serait gardé.
  for (QToolButton* b : {ajout_, suppression_, impression_}) b->setVisible(ouverture.actions());
  formulaire_->fixerLectureSeule(!ouverture.actions());
  // Une note qu'on n'a pas pu lire n'est jamais remplacée par la boîte vide.
  if (auto* notes = qobject_cast<QPlainTextEdit*>(formulaire_->boite(kBoiteNotes)); notes && !noteLue_)
    notes->setReadOnly(true);
  // Le bouton vert dit ce qu'il fera : ajouter un sort, ou réécrire celui qui est ouvert.
  const QString action = ouverture.mode == ui::ModeFiche::Ajout ? QStringLiteral("Ajout d'un Sort")
                                                                 : QStringLiteral("Modification du Sort");
  ajout_->setToolTip(action);
  ajout_->setAccessibleName(action);
  suivi_.retenir(formulaire_);
}

void FicheSortEcran::lireNote() {
  noteLue_ = true;
  QString note;
  if (ligne()) {
    try {
      data::Donnees& donnees = ui::etat().donnees;
      if (const auto cle = cleDeLigne(donnees.baseSorts(), genre_, *ligne()))
        note = data::NotesSorts(donnees.baseJoueur()).note(genreIdentite(genre_), *cle);
    } catch (const data::ErreurBase& e) {
      noteLue_ = false;
      ui::direRefus(this, QStringLiteral("La note de ce sort n'a pas pu être lue ; elle reste telle qu'elle est"), e);
    }
  }
  noteOuverte_ = note;
  formulaire_->fixerTexte(kBoiteNotes, note);
}

FicheSortEcran::~FicheSortEcran() = default;

void FicheSortEcran::vider() {
  formulaire_->remplir(textesVides(genre_, dieuOuvert_));
  noteOuverte_.clear();
  formulaire_->fixerTexte(kBoiteNotes, QString());
}

bool FicheSortEcran::enregistrer(Suite suite) {
  if (!ouvertureRecue().actions()) return false;
  const bool ajout = mode() == ui::ModeFiche::Ajout;
  const TextesFiche textes = formulaire_->textes();
  // Un sort sans nom ou sans catégorie laisserait une ligne fantôme en tête des listes.
  const QString categorie = boiteCategorie(genre_);
  if (ui::refuserNomVide(this, formulaire_->boite(QStringLiteral("TSort")), legendeBoite(QStringLiteral("TSort")),
                         QStringLiteral("Le sort")))
    return false;
  if (ui::refuserNomVide(this, formulaire_->boite(categorie), legendeBoite(categorie),
                         genre_ == GenreSort::Mage ? QStringLiteral("L'école du sort") : QStringLiteral("La sphère du sort")))
    return false;
  if (const QStringList trop = boitesTropLongues(genre_, textes); !trop.isEmpty()) {
    const QString& boite = trop.first();
    ui::direTexteTropLong(this, formulaire_->boite(boite), legendeBoite(boite), textes.value(boite).trimmed().size(),
                          longueurMaximale(boite));
    return false;
  }
  const QString note = formulaire_->texte(kBoiteNotes);
  if (note.size() > kLongueurNote) {
    ui::direTexteTropLong(this, formulaire_->boite(kBoiteNotes), QStringLiteral("Notes"), note.size(), kLongueurNote);
    return false;
  }
  try {
    if (!ajout && !ligne()) throw data::ErreurBase(QStringLiteral("aucun sort n'a été ouvert"));
    data::Base& base = ui::etat().donnees.baseSorts();
    // La note suit la fiche renommée ou changée d'école (de sphère) ou de niveau ; la note tapée est rangée
    // sous la fiche telle qu'elle est écrite, avec elle : en cas d'échec rien n'est écrit, la fiche reste
    // ouverte et la note dans sa boîte. Une note inchangée a déjà suivi la fiche : rien à réécrire.
    const bool noteChangee = noteLue_ && note != noteOuverte_;
    const qint64 ecrite = enregistrerSortEtNote(base, ui::etat().donnees.baseJoueur(), genre_,
                                                ajout ? std::nullopt : ligne(), textes,
                                                noteChangee ? std::optional<QString>(note) : std::nullopt);
    noterFin(ui::FinFiche::Enregistree);
    // La recherche trouve aussitôt le sort tel qu'il vient d'être écrit.
    avertirSortEnregistre(base, genre_, ecrite);
  } catch (const data::ErreurBase& e) {
    ui::direRefus(this, QStringLiteral("Le sort n'a pas pu être enregistré"), e);
    return false;
  }
  ui::afficherMessage(this, ui::Icone::Information, ajout ? kSortAjoute : kSortModifie);
  suivi_.retenir(formulaire_);
  if (suite == Suite::Fermeture) return true;
  if (!ajout) {
    fermer();
    return true;
  }
  if (ui::afficherMessage(this, ui::Icone::Question, questionAutreCategorie(genre_), ui::Boutons::OuiNon,
                          ui::kTitreAttention) == ui::Reponse::Oui) {
    // Le même sort, dans une autre école (sphère) : seule la catégorie est à retaper.
    formulaire_->fixerTexte(categorie, QString());
    if (QWidget* boite = formulaire_->boite(categorie)) boite->setFocus();
  } else {
    vider();
  }
  // Le sort est écrit : ce qui reste dans les boîtes n'est pas un travail à perdre.
  suivi_.retenir(formulaire_);
  return true;
}

void FicheSortEcran::supprimer() {
  if (!ouvertureRecue().actions()) return;
  if (!ui::confirmerSuppression(this)) return;
  if (!ligne()) {
    // Un sort nouveau jamais enregistré : rien n'est stocké, la fiche garde ce qui est tapé.
    ui::afficherMessage(this, ui::Icone::Erreur, kPasEncoreEnregistre, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  data::Base& base = ui::etat().donnees.baseSorts();
  // La ligne ouverte, et elle seule : le nom et l'école tapés depuis n'y changent rien. Elle est lue
  // d'abord : une table qui manque suit la règle fatale, seul un refus d'écrire est dit sans finir.
  auto lue = base.ligne(tableDuGenre(genre_), *ligne());
  if (lue.vide()) {
    ui::afficherMessage(this, ui::Icone::Erreur, kSortDisparu, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  bool supprime = false;
  try {
    // La ligne, sa note et son identité, ensemble ou pas du tout.
    supprime = supprimerSortEtNote(base, ui::etat().donnees.baseJoueur(), genre_, *ligne());
    if (supprime) avertirSortSupprime(base, genre_, *ligne());  // la recherche ne la trouve plus
  } catch (const data::ErreurBase& e) {
    ui::direRefus(this, QStringLiteral("Le sort n'a pas pu être supprimé"), e);
    return;
  }
  if (!supprime) {
    ui::afficherMessage(this, ui::Icone::Erreur, kSortDisparu, ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  noterFin(ui::FinFiche::Supprimee);
  ui::afficherMessage(this, ui::Icone::Information, kSortSupprime);
  // Supprimé : plus rien à enregistrer.
  suivi_.retenir(formulaire_);
  fermer();
}

FeuilleSort& FicheSortEcran::feuille() {
  if (!feuille_) feuille_ = std::make_unique<FeuilleSort>(genre_);
  return *feuille_;
}

FeuilleSort& FicheSortEcran::remplirFeuille() {
  FormulaireSort& sur = feuille().formulaire();
  for (const ChampFiche& c : champsFiche(genre_))
    if (c.boite != kBoiteDieu) sur.fixerTexte(c.boite, texte(c.boite));
  if (genre_ == GenreSort::Pretre) {
    // Pas de ligne du dieu pour un sort commun (« 0 ») ; toute autre valeur s'imprime, même vide.
    const QString dieu = texte(kBoiteDieu);
    const bool montre = dieuAffiche(dieu);
    sur.montrerDieu(montre);
    if (montre) sur.fixerTexte(kBoiteDieu, dieu);
  }
  feuille_->fixerNotes(texte(kBoiteNotes));  // la note telle que la boîte la montre
  // La feuille porte le nom du sort : c'est celui du travail d'impression ou du PDF.
  const QString sort = texte(QStringLiteral("TSort")).simplified();
  if (!sort.isEmpty())
    ui::nommerDocument(*feuille_, sort);
  else
    ui::nommerDocument(*feuille_, genre_ == GenreSort::Mage ? QStringLiteral("Sort de Magiciens")
                                                           : QStringLiteral("Sort de Prêtres"));
  return *feuille_;
}

void FicheSortEcran::imprimerCarte() {
  ui::imprimerCartesDe(this, [this] {
    return cartesDeLaFiche(genre_, formulaire_->textes(), formulaire_->texte(kBoiteNotes));
  });
}

void FicheSortEcran::imprimer() { ui::imprimerFeuille(remplirFeuille(), this); }

bool FicheSortEcran::accepterFermeture() {
  if (ouvertureRecue().actions() && suivi_.change(formulaire_)) {
    const QString nom = texte(QStringLiteral("TSort")).simplified();
    const QString quoi = nom.isEmpty() ? QStringLiteral("Le sort") : QStringLiteral("Le sort « %1 »").arg(nom);
    if (!ui::accepterFermetureFiche(this, quoi, [this] { return enregistrer(Suite::Fermeture); })) return false;
  }
  return true;
}

}  // namespace quelvane::catalogue
