#include "spellbook/LivreOpen.h"

#include "spellbook/Livre.h"
#include "spellbook/LivreAuto.h"
#include "spellbook/PerteDuLivre.h"
#include "spellbook/Textes.h"
#include "spellbook/LivreEnCours.h"
#include "spellbook/logique/EtatLivres.h"
#include "spellbook/ListesLivre.h"
#include "spellbook/logique/LivreRegle.h"
#include "spellbook/logique/LivresSauves.h"
#include "spellbook/logique/TablesLivre.h"
#include "data/cartes/Sources.h"
#include "ui/ChoixCartes.h"
#include "ui/Corbeille.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Textes.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelvane::spellbook {

LivreOpen::LivreOpen()
    : EcranLivresSauves(ui::NomEcran::LivreOpen, QStringLiteral("Ouverture d'un Livre sauvegardé"),
                        QStringLiteral("Veuillez choisir le Livre à ouvrir !"), etatCourant().switchOpen) {
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(boutonTexte(QStringLiteral("COpen"), QStringLiteral("Ouvrir"), [this] { ouvrir(); }));
  boutons->addWidget(boutonTexte(QStringLiteral("CCartes"), QStringLiteral("Cartes"), [this] { imprimerCartes(); }));
  boutons->addWidget(boutonTexte(QStringLiteral("CSupp"), QStringLiteral("Supprimer"), [this] { supprimer(); }));
  boutons->addWidget(boutonTexte(QStringLiteral("Cannul"), QStringLiteral("Annuler"), [this] { fermer(); }));
  boutons->addStretch();
  colonne_->addLayout(boutons);
  relier(liste_, &QTreeWidget::itemDoubleClicked, [this] { ouvrir(); });
}

LivreOpen* LivreOpen::ouvrirPour(But but, ui::Ecran* ouvreur) {
  auto* ecran = ui::Ecrans::obtenir<LivreOpen>(ui::NomEcran::LivreOpen);
  if (ecran == nullptr) return nullptr;
  ecran->but_ = but;
  ecran->ouvrirDepuis(ouvreur, ui::Ouverture::ResterDessous);
  return ecran;
}

void LivreOpen::ouvrir() {
  const std::optional<QString> nom = livreChoisi();
  if (!nom) return;  // aucun livre choisi : rien à ouvrir
  // Le livre sauvegardé est lu en entier avant qu'on touche au livre en cours : un fichier abîmé
  // est dit, et le livre en cours reste tel qu'il était.
  LivreLu lu;
  try {
    lu = lireLivreSauve(fichierDuLivre(dossierSauve(), *nom));
  } catch (const data::ErreurBase& e) {
    ui::afficherMessage(this, ui::Icone::Erreur,
                        QStringLiteral("Le Livre « %1 » ne peut pas être ouvert : son fichier est endommagé ou "
                                       "incomplet.\n\n")
                                .arg(*nom) +
                            e.texte(),
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  } catch (const LivreHorsMesure& refus) {
    ui::afficherMessage(this, ui::Icone::Erreur,
                        QStringLiteral("Le Livre « %1 » ne peut pas être ouvert.\n\n").arg(*nom) + refus.raison,
                        ui::Boutons::Ok, ui::kTitreErreur);
    return;
  }
  const bool impression = but_ == But::Imprimer;
  // Ouvrir remplace le livre en cours : il n'est perdu qu'après la question.
  if (!impression && !accepterPerteDuLivre(this)) return;
  EtatLivres& etat = etatCourant();
  auto& donnees = ui::etat().donnees;
  etat.ouvert = true;
  auto* constructeur = ui::Ecrans::charge<Livre>(ui::NomEcran::Livre);
  auto* livre = impression ? nullptr : constructeur;
  donnees.baseLivre().transaction([&] {
    // Vidé ici, le livre choisi lu : pour l'imprimer aussi, le livre en cours n'a pas été touché avant.
    if (livre) livre->viderLeLivre();
    else viderLivre(donnees.baseLivre());
    for (const LigneSort& ligne : lu.lignes) {
      const int cout = ligne.value(QStringLiteral("NbPage")).toInt();
      if (livre) {
        livre->ajouterAuLivre(ligne, cout);
      } else {
        etat.nbPage = cout;
        ajouterAuLivre(donnees.baseLivre(), donnees.baseSorts(), ligne, cout, etat);
      }
    }
  });
  // La taille enregistrée, et les tailles du livre verrouillées, qu'il soit à l'écran ou non.
  const int taille = lu.taille.isNull() ? 0 : lu.taille.toInt();
  if (taille == 100 || taille == 50) {
    if (constructeur) {
      constructeur->choisirTaille(taille == 100 ? 0 : 1);
    } else {
      etat.totPLivre = taille;
      fixerTailleLivre(donnees.baseLivre(), taille);
    }
  }
  etat.taillesVerrouillees = true;
  // Le livre reprend son magicien ; ouvert sous un autre profil que celui choisi, il le dit.
  const std::optional<QString> autreMagicien =
      ouvrirAvecProprietaire(donnees.baseJoueur(), *nom, profilDuLivreEnCours());
  marquerLivreSauve(*nom);
  if (constructeur) constructeur->montrerNom();
  if (constructeur) constructeur->verrouillerTailles();
  if (constructeur) constructeur->remplirProfils();
  if (autreMagicien) ui::afficherMessage(this, ui::Icone::Information, *autreMagicien, ui::Boutons::Ok, ui::kTitreAttention);
  if (impression) {
    if (auto* resultat = ui::Ecrans::obtenir<LivreAuto>(ui::NomEcran::LivreAuto)) {
      resultat->recharger();
      resultat->ouvrirDepuis(ui::Ecrans::charge(ui::NomEcran::LivreCr), ui::Ouverture::ResterDessous);
    }
  }
  fermer();
}

void LivreOpen::imprimerCartes() {
  const std::optional<QString> nom = livreChoisi();
  if (!nom) return;  // aucun livre choisi : rien à mettre en cartes
  const QString chemin = fichierDuLivre(dossierSauve(), *nom);
  ui::imprimerCartesDe(this, [&chemin] {
    return data::cartes::cartesDuLivreEnregistre(
        chemin, data::cartes::NotesParSort(ui::etat().donnees.baseJoueur()));
  });
}

void LivreOpen::supprimer() {
  const std::optional<QString> nom = livreChoisi();
  if (!nom) return;  // aucun livre choisi : rien à supprimer
  if (!ui::confirmerDestruction(this, ui::Icone::Question, QStringLiteral("Désirez-vous réellement supprimer ce Livre ?"),
                                ui::kTitreAttention))
    return;
  const bool supprime = ui::supprimerFichier(this, fichierDuLivre(dossierSauve(), *nom));
  if (supprime) oublierProprietaireSauve(ui::etat().donnees.baseJoueur(), *nom);
  lister();
  // La corbeille a dit elle-même pourquoi elle a refusé : pas de succès annoncé.
  if (supprime)
    ui::afficherMessage(this, ui::Icone::Information, QStringLiteral("Livre Supprimé avec succès !"), ui::Boutons::Ok,
                        QStringLiteral("Supression ..."));
}

}  // namespace quelvane::spellbook
