#pragma once

#include "ui/ServiceInstallable.h"

#include <QStringList>
#include <QString>

class QImage;
class QPagedPaintDevice;
class QSize;
class QWidget;

namespace quelvane::data::rapport {
class Rapport;
}
namespace quelvane::data::cartes {
class Cartes;
}

namespace quelvane::ui {

// Ce que l'imprimante par défaut a fait d'une feuille.
struct EnvoiFeuille {
  enum class Etat { Imprimee, SansImprimante, Echec };
  Etat etat = Etat::Imprimee;
  QString detail;  // pour un échec : ce qui s'est passé, en français
};

// Service d'impression : ce qui part vers une imprimante ou un aperçu ; les tests y installent un double.
class ServiceImpression : public ServiceInstallable<ServiceImpression> {
 public:
  virtual ~ServiceImpression() = default;
  static ServiceImpression& reel();
  // Aperçu avant impression du rapport, modal : l'utilisateur y imprime sur l'imprimante de son choix
  // ou dans un fichier PDF. Ne rend la main qu'à la fermeture de l'aperçu.
  virtual void apercu(QWidget* parent, const data::rapport::Rapport& rapport) = 0;
  // Imprime l'image de la feuille sur l'imprimante par défaut, sans jamais la montrer.
  virtual EnvoiFeuille imprimerSurImprimante(QWidget& feuille) = 0;
  // Les mêmes, pour des cartes de sorts : aperçu modal, ou imprimante par défaut sans rien montrer.
  virtual void apercuCartes(QWidget* parent, const data::cartes::Cartes& cartes) = 0;
  virtual EnvoiFeuille imprimerCartesSurImprimante(const data::cartes::Cartes& cartes) = 0;
  // Un rapport sur l'imprimante par défaut, sans aperçu.
  virtual EnvoiFeuille imprimerRapportSurImprimante(const data::rapport::Rapport& rapport) = 0;
};

class Impression {
 public:
  static ServiceImpression& service() { return ServiceImpression::courant(); }
  // nullptr remet le vrai service.
  static void installer(ServiceImpression* service) { ServiceImpression::installer(service); }
};

// Imprime un rapport : le modèle (chemin complet, BDonnées/Livre.rpt...) sur le fichier de données
// (chemin complet, BDonnées/Livre.mdb...), que le programme peut garder ouvert. Montre l'aperçu et
// rend la main quand l'utilisateur le ferme, de sorte que plusieurs appels de suite se font l'un
// après l'autre. Un modèle absent ou fautif, une table ou un champ inconnu, un fichier de données
// illisible : un message d'erreur en français, rien n'est imprimé, et la fonction rend faux.
bool imprimerRapport(const QString& cheminModele, const QString& cheminDonnees, QWidget* parent = nullptr);
// La même chose, avec des lignes sous le titre et, quand la table est vide, le texte qui dit pourquoi.
struct PrecisionsRapport {
  QStringList lignes;
  QString vide;
  QString nomDocument;  // le nom du travail et du PDF proposé (le titre du modèle sinon)
};
bool imprimerRapport(const QString& cheminModele, const QString& cheminDonnees, QWidget* parent,
                     const PrecisionsRapport& precisions);

// Imprime une feuille cachée comme l'image de sa fenêtre, à la taille prévue par son dessin (réduite
// seulement si elle dépasse la page), sur l'imprimante par défaut, sans jamais la montrer ; elle
// reste cachée. Sans imprimante, la page est écrite en PDF (texte réel) dans le dossier Impressions
// à côté de Sauve, et un message dit où. Rend vrai si la feuille est imprimée ou enregistrée ; un
// échec est dit à l'utilisateur et n'est jamais présenté comme une impression faite.
bool imprimerFeuille(QWidget& feuille, QWidget* parent = nullptr);

// Imprime des cartes de sorts : l'aperçu (où l'utilisateur choisit son imprimante ou un fichier PDF),
// ou directement l'imprimante par défaut. Sans imprimante, les cartes sont écrites en PDF (texte réel)
// dans le dossier Impressions sous leur titre (« Cartes – Grimoire d'Élodie.pdf ») et un message dit où.
// Rend vrai si les cartes sont imprimées, montrées ou enregistrées ; un échec est dit à l'utilisateur.
bool imprimerCartes(const data::cartes::Cartes& cartes, bool apercu, QWidget* parent = nullptr);

// Imprime un rapport déjà préparé : l'aperçu, ou directement l'imprimante par défaut. Sans imprimante,
// le rapport est écrit en PDF (texte réel) dans le dossier Impressions sous son titre et un message dit
// où. Rend vrai si le rapport est imprimé, montré ou enregistré ; un échec est dit à l'utilisateur.
bool imprimerRapport(const data::rapport::Rapport& rapport, bool apercu, QWidget* parent = nullptr);

// Dossier des feuilles enregistrées en PDF faute d'imprimante : dossier des données + "/Impressions".
QString dossierImpressions();

// Le nom de ce que montre la feuille (« Boule de feu », « Table des coûts des Mages ») : il nomme le
// travail d'impression et le PDF de repli. Sans nom donné, celui de la feuille (son objectName).
void nommerDocument(QWidget& feuille, const QString& nom);
QString nomDocument(const QWidget& feuille);
// Un nom de fichier simple tiré d'un nom quelconque, sans extension : ni séparateur de dossier ni
// caractère que les systèmes refusent, ni blanc ou point aux bords, ni nom réservé, pas trop long ;
// jamais vide.
QString nomDeFichier(const QString& nom);
// Chemin libre pour ce nom dans le dossier : « nom.ext », sinon « nom (2).ext », « nom (3).ext »…
QString cheminLibre(const QString& dossier, const QString& nom, const QString& extension);

// Morceaux communs au vrai service et aux doubles.
// Termine la mise en forme d'une feuille jamais montrée (style, dispositions) ; rend sa taille prévue.
QSize preparerFeuille(QWidget& feuille);
// Peint la feuille sur une page de l'appareil, à sa taille réelle, réduite pour tenir dans la page.
bool peindreFeuille(QPagedPaintDevice& appareil, QWidget& feuille);
// Image de la feuille, pixel pour pixel, à sa taille prévue.
QImage imageFeuille(QWidget& feuille);

}  // namespace quelvane::ui
