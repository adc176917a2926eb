#include "catalogue/logique/RechercheAvis.h"

#include "catalogue/logique/NotesFiche.h"
#include "data/NotesSorts.h"
#include "data/Tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace quelvane::catalogue {

namespace {

// Joueur.mdb est à côté de Sorts.mdb ; sans lui (fixtures, données anciennes) les sorts n'ont pas de note.
std::unique_ptr<data::Base> ouvrirJoueur(const QString& cheminSorts) {
  const QString chemin = QFileInfo(cheminSorts).dir().filePath(data::nomFichier(data::Fichier::Joueur));
  if (!QFileInfo::exists(chemin)) return nullptr;
  return data::Base::ouvrir(chemin, data::Base::Acces::Lecture);
}

// Un Joueur.mdb illisible ne prive pas de la recherche : les sorts s'y trouvent alors sans leurs notes.
NotesIndex lireNotes(const QString& cheminSorts) {
  NotesIndex notes;
  try {
    if (auto joueur = ouvrirJoueur(cheminSorts)) {
      data::NotesSorts lecture(*joueur);
      notes[0] = lecture.toutes(data::GenreFiche::Mage);
      notes[1] = lecture.toutes(data::GenreFiche::Pretre);
    }
  } catch (const data::ErreurBase&) {
    return {};
  }
  return notes;
}

QString noteDe(const QString& cheminSorts, GenreSort genre, const QString& cle) {
  try {
    auto joueur = ouvrirJoueur(cheminSorts);
    return joueur ? data::NotesSorts(*joueur).note(genreIdentite(genre), cle) : QString();
  } catch (const data::ErreurBase&) {
    return {};
  }
}

}  // namespace

struct IndexPartage::Construction {
  std::atomic<bool> arret{false};
  std::unique_ptr<IndexRecherche> resultat;
  QString erreur;
};

void avertirSortEnregistre(data::Base& base, GenreSort genre, qint64 ligne) {
  IndexPartage::instance().sortEnregistre(base, genre, ligne);
}

void avertirSortSupprime(data::Base& base, GenreSort genre, qint64 ligne) {
  IndexPartage::instance().sortSupprime(base, genre, ligne);
}

IndexPartage& IndexPartage::instance() {
  static IndexPartage partage;
  return partage;
}

IndexPartage::IndexPartage() : relais_(std::make_unique<QObject>()) {}

IndexPartage::~IndexPartage() {
  abonnes_.clear();  // à la fin du programme, plus personne à prévenir
  oublier();
}

bool IndexPartage::memeBase(const data::Base& base) const { return base.numero() == numeroBase_ && base.chemin() == chemin_; }

void IndexPartage::preparer(data::Base& base) {
  if ((etat_ == Etat::Pret || etat_ == Etat::EnConstruction) && memeBase(base)) return;
  oublier();
  chemin_ = base.chemin();
  numeroBase_ = base.numero();
  etat_ = Etat::EnConstruction;
  auto travail = std::make_shared<Construction>();
  travail_ = travail;
  const QString chemin = chemin_;
  fil_ = QThread::create([travail, chemin] {
    try {
      auto lecture = data::Base::ouvrir(chemin, data::Base::Acces::Lecture);
      travail->resultat = IndexRecherche::construire(*lecture, &travail->arret, lireNotes(chemin));
    } catch (const data::ErreurBase& e) {
      travail->erreur = e.texte();
    }
  });
  fil_->setObjectName(QStringLiteral("IndexRecherche"));
  // La fin du fil arrive sur le fil de l'interface, par la file d'événements du relais.
  QObject::connect(fil_, &QThread::finished, relais_.get(), [this, travail] { terminer(travail); });
  fil_->start(QThread::LowPriority);
}

IndexPartage::Etat IndexPartage::etat() {
  if (etat_ == Etat::EnConstruction && fil_ && fil_->isFinished()) terminer(travail_);
  return etat_;
}

const IndexRecherche* IndexPartage::index() { return etat() == Etat::Pret ? index_.get() : nullptr; }

void IndexPartage::attendre() {
  if (!fil_ || !travail_) return;
  fil_->wait();
  terminer(travail_);
}

void IndexPartage::terminer(std::shared_ptr<Construction> travail) {
  if (travail != travail_) return;  // une construction abandonnée depuis
  if (fil_) {
    fil_->wait();
    delete fil_;
    fil_ = nullptr;
  }
  travail_.reset();
  if (travail->resultat) {
    index_ = std::move(travail->resultat);
    etat_ = Etat::Pret;
    erreur_.clear();
  } else {
    etat_ = Etat::Echec;
    erreur_ = travail->erreur;
  }
  // Les fiches ont pu écrire pendant la lecture : leurs sorts sont relus, sur une connexion à part,
  // puisque la base qui a donné l'avis a pu être fermée depuis.
  std::vector<Avis> avis;
  avis.swap(enAttente_);
  if (etat_ == Etat::Pret && !avis.empty()) {
    try {
      auto lecture = data::Base::ouvrir(chemin_, data::Base::Acces::Lecture);
      for (const Avis& a : avis) appliquer(*lecture, a);
    } catch (const data::ErreurBase& e) {
      index_.reset();
      etat_ = Etat::Echec;
      erreur_ = e.texte();
    }
  }
  prevenir();
}

void IndexPartage::oublier() {
  const bool avaitIndex = index_ != nullptr;
  if (fil_) {
    if (travail_) travail_->arret = true;
    fil_->wait();
    delete fil_;
    fil_ = nullptr;
  }
  travail_.reset();
  index_.reset();
  enAttente_.clear();
  etat_ = Etat::Absent;
  chemin_.clear();
  numeroBase_ = 0;
  erreur_.clear();
  if (avaitIndex) prevenir();  // les écrans lâchent l'index disparu
}

int IndexPartage::abonner(std::function<void()> abonne) {
  const int numero = prochainAbonne_++;
  abonnes_.emplace(numero, std::move(abonne));
  return numero;
}

void IndexPartage::desabonner(int numero) { abonnes_.erase(numero); }

void IndexPartage::prevenir() {
  // Copie : un abonné peut se désabonner pendant l'appel.
  const auto abonnes = abonnes_;
  for (const auto& [numero, abonne] : abonnes)
    if (abonnes_.count(numero)) abonne();
}

void IndexPartage::appliquer(data::Base& base, const Avis& avis) {
  if (avis.suppression) {
    index_->oublierLigne(base, avis.genre, avis.ligne);
    return;
  }
  // La note de la fiche relue telle qu'elle est maintenant (écrite, ou suivie sous une nouvelle clé).
  if (const auto cle = cleDeLigne(base, avis.genre, avis.ligne))
    index_->fixerNote(avis.genre, *cle, noteDe(base.chemin(), avis.genre, *cle));
  index_->relireLigne(base, avis.genre, avis.ligne);
}

void IndexPartage::sortEnregistre(data::Base& base, GenreSort genre, qint64 ligne) {
  if (!memeBase(base)) return;  // pas d'index de cette base : il sera lu tel quel à sa construction
  const Avis avis{genre, ligne, false};
  if (etat_ == Etat::EnConstruction) {
    enAttente_.push_back(avis);
    return;
  }
  if (etat_ != Etat::Pret) return;
  try {
    appliquer(base, avis);
  } catch (const data::ErreurBase& e) {
    // L'enregistrement est fait ; seul l'index est perdu : il sera relu à la prochaine ouverture.
    index_.reset();
    etat_ = Etat::Echec;
    erreur_ = e.texte();
  }
  prevenir();
}

void IndexPartage::sortSupprime(data::Base& base, GenreSort genre, qint64 ligne) {
  if (!memeBase(base)) return;
  const Avis avis{genre, ligne, true};
  if (etat_ == Etat::EnConstruction) {
    enAttente_.push_back(avis);
    return;
  }
  if (etat_ != Etat::Pret) return;
  try {
    appliquer(base, avis);
  } catch (const data::ErreurBase& e) {
    index_.reset();
    etat_ = Etat::Echec;
    erreur_ = e.texte();
  }
  prevenir();
}

}  // namespace quelvane::catalogue
