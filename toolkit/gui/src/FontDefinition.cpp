/*
 * Turns a font definition file into a FontDefinition by handing CEGUI's XML parser a handler that
 * lives for one call. The handler's elementStart fills m_font and records the outcome in two
 * flags. ReadFontDefinition looks at those flags after parseXMLFile has returned and throws there,
 * so a caller gets a definition only when every attribute converted.
 */
#include "FontDefinition.h"

#include <CEGUI/Exceptions.h>
#include <CEGUI/System.h>
#include <CEGUI/XMLAttributes.h>
#include <CEGUI/XMLHandler.h>
#include <CEGUI/XMLParser.h>

namespace GUI {

namespace {

// Notes the attributes of the first <Font>; never throws, so the parser always cleans up.
class FontElementReader : public CEGUI::XMLHandler {
public:
    const CEGUI::String& getDefaultResourceGroup() const override { return m_group; }

    void elementStart(const CEGUI::String& element, const CEGUI::XMLAttributes& attributes) override {
        if (m_found || element != "Font") return;
        try {
            m_font.name = attributes.getValueAsString("name");
            m_font.filename = attributes.getValueAsString("filename");
            m_font.resourceGroup = attributes.getValueAsString("resourceGroup");
            m_font.type = attributes.getValueAsString("type", "FreeType");
            m_font.size = attributes.getValueAsFloat("size", 12.0f);
            m_font.antiAliased = attributes.getValueAsBool("antiAlias", true);
            m_font.autoScaled = CEGUI::PropertyHelper<CEGUI::AutoScaledMode>::fromString(
                attributes.getValueAsString("autoScaled", "false"));
            m_font.nativeResolution = CEGUI::Sizef(attributes.getValueAsFloat("nativeHorzRes", 640.0f),
                                                   attributes.getValueAsFloat("nativeVertRes", 480.0f));
            // Set last, so a conversion that throws leaves it false with m_font only partly
            // filled.
            m_found = true;
        } catch (...) {
            m_malformed = true;  // a value of the wrong form: reported once parsing is over
        }
    }

    bool m_found = false;
    bool m_malformed = false;
    FontDefinition m_font;

private:
    CEGUI::String m_group;
};

}  // namespace

FontDefinition ReadFontDefinition(const CEGUI::String& file, const CEGUI::String& resourceGroup) {
    CEGUI::XMLParser* parser = CEGUI::System::getSingleton().getXMLParser();
    if (!parser) CEGUI_THROW(CEGUI::InvalidRequestException("CEGUI has no XML parser"));
    FontElementReader reader;
    parser->parseXMLFile(reader, file, "", resourceGroup);
    // Checked before m_found, which a bad value leaves false too: the other order would report a
    // missing Font element for one that is there.
    if (reader.m_malformed)
        CEGUI_THROW(CEGUI::InvalidRequestException(file + ": a <Font> attribute has no usable value"));
    if (!reader.m_found) CEGUI_THROW(CEGUI::InvalidRequestException(file + " holds no <Font> element"));
    // A file that omits the type passes, since elementStart fills in FreeType; the comparison is
    // case sensitive, so "freetype" is refused.
    if (reader.m_font.type != "FreeType") {
        CEGUI_THROW(CEGUI::InvalidRequestException(file + ": the toolkit's font must be of type FreeType"));
    }
    return reader.m_font;
}

}  // namespace GUI
