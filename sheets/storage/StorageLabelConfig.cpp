/*
 * Reads EtiquetaArmazena.INI. The model, taken from one section, picks a layout section. From that
 * layout section come the driver name, the place of each label element, the barcode size and the
 * whole-number settings, all upper-cased. writeZebraPort writes back only the driver name of the
 * Zebra layout.
 */
#include "StorageLabelConfig.h"

#include "core/IniFile.h"

#include <QDir>

#include <optional>

namespace {

// Reads the keys of one section, upper-casing every value.
class SectionReader {
public:
    SectionReader(const IniFile &ini, QString section)
        : m_ini(ini)
        , m_section(std::move(section))
    {
    }

    // A missing key reads as "1" unless another default is given.
    QString text(const char *key, const QString &defaultValue = QStringLiteral("1")) const
    {
        return m_ini.value(m_section, QLatin1String(key), defaultValue).toUpper();
    }

    StorageLabelElementPlace place(const char *font, const char *line, const char *column) const
    {
        // All three keys default to "1", so an element whose keys are missing still counts as on.
        return {text(font), text(line), text(column)};
    }

    std::optional<int> number(const char *key, const char *defaultValue) const
    {
        bool ok = false;
        // "2" gives 2; a text such as "A" gives nothing.
        const int value = text(key, QLatin1String(defaultValue)).toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    }

private:
    const IniFile &m_ini;
    const QString m_section;
};

} // namespace

// "elgin" gives "ELGIN GONDOLA".
QString StorageLabelConfig::layoutSection(const QString &modelo) { return modelo.toUpper() + QStringLiteral(" GONDOLA"); }

StorageLabelConfig StorageLabelConfig::read(const QString &folder)
{
    StorageLabelConfig config;
    const IniFile ini(QDir(folder).filePath(QLatin1String(kFileName)));
    config.Modelo = ini.value(QLatin1String(kModelSection), QStringLiteral("Modelo")).toUpper();
    const SectionReader layout(ini, layoutSection(config.Modelo));
    config.Driver_Name = layout.text("Driver_Name", {});
    // The model and driver name are read before the file's presence is checked.
    config.fileFound = ini.exists();
    if (!config.fileFound)
        return config;

    config.description = layout.place("FonteDes", "LinhaDes", "ColunaDes");
    config.validity = layout.place("FontValidade", "LinValidade", "ColValidade");
    // The barcode keys default to empty, so without them the barcode stays off.
    config.barcode = {layout.text("FontBar", {}), layout.text("LinBar", {}), layout.text("ColBar", {})};
    config.LargBar = layout.text("LargBar", {});
    config.TamaBar = layout.text("TamaBar", {});
    config.packingDate = layout.place("FontDataDia", "LinDataDia", "ColDataDia");
    config.units = layout.place("FontQtdeUn", "LinQtdeUn", "ColQtdeUn");
    config.kilograms = layout.place("FontQtdeKG", "LinQtdeKG", "ColQtdeKG");
    config.lot = layout.place("FontLOTE", "LinLOTE", "ColLOTE");
    config.code = layout.place("FontCod", "LinCod", "ColCod");
    config.observation = layout.place("FontObs", "LinObs", "ColObs");
    // A bad whole number ends the reading where it stands.
    const struct {
        const char *key;
        const char *defaultValue;
        int StorageLabelConfig::*target;
    } numbers[] = {{"QtdeLinhasObs", "1", &StorageLabelConfig::QtdeLinhasObs},
                   {"QtdeCaracteresPLinha", "1", &StorageLabelConfig::QtdeCaracteresPLinha},
                   {"Colunas", "1", &StorageLabelConfig::Colunas},
                   {"DistanciaV", "0", &StorageLabelConfig::DistanciaV}};
    for (const auto &number : numbers) {
        const auto value = layout.number(number.key, number.defaultValue);
        if (!value)
            return config;
        // The member pointer writes into the field named in the table.
        config.*number.target = *value;
    }
    config.price = layout.place("FontPreco", "LinPreco", "ColPreco");
    config.complete = true;
    return config;
}

bool StorageLabelConfig::writeZebraPort(const QString &folder, const QString &port)
{
    return writeIniValue(QDir(folder).filePath(QLatin1String(kFileName)), layoutSection(QLatin1String(kZebraUsb)),
                         QStringLiteral("Driver_Name"), port);
}
