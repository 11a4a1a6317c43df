#pragma once

#include <QString>

// The storage label configuration, EtiquetaArmazena.INI next to the executable: the printer
// model and where each element of the label goes. Values are upper-cased as read.
struct StorageLabelElementPlace {
    QString font;
    QString line;
    QString column;

    // An element is printed only when its column is set.
    bool isOn() const { return !column.trimmed().isEmpty(); }
};

struct StorageLabelConfig {
    static constexpr auto kFileName = "EtiquetaArmazena.INI";
    static constexpr auto kModelSection = "EtqArmazemento";
    static constexpr auto kZebraUsb = "ZEBRAZD220USB";

    bool fileFound = false;
    // Every key read: no whole-number key stopped the reading.
    bool complete = false;
    QString Modelo;
    QString Driver_Name;
    StorageLabelElementPlace description;
    StorageLabelElementPlace validity;
    StorageLabelElementPlace barcode;
    QString LargBar;
    QString TamaBar;
    StorageLabelElementPlace packingDate;
    StorageLabelElementPlace units;
    StorageLabelElementPlace kilograms;
    StorageLabelElementPlace lot;
    StorageLabelElementPlace code;
    StorageLabelElementPlace observation;
    int QtdeLinhasObs = 0;
    int QtdeCaracteresPLinha = 0;
    int Colunas = 0;
    int DistanciaV = 0;
    StorageLabelElementPlace price;

    // Reads the file in `folder`. A missing file leaves every element off and Colunas 0; a
    // whole-number key holding anything else ends the reading there, silently.
    static StorageLabelConfig read(const QString &folder);
    // The layout section of a model: "ZEBRAZD220USB GONDOLA".
    static QString layoutSection(const QString &modelo);
    // Writes the Zebra port into the file, keeping every other byte; false when it cannot.
    static bool writeZebraPort(const QString &folder, const QString &port);
};
