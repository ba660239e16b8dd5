#include <QmrGui/Editbox.h>

#include "GuiLog.h"

#include "ControlWindows.h"
#include "DestructionReporting.h"
#include "GuiRegistry.h"
#include "KeyboardFocus.h"
#include "TextInputFocus.h"

#include <CEGUI/Clipboard.h>
#include <CEGUI/Font.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/WindowFactoryManager.h>
#include <CEGUI/widgets/Editbox.h>

#include <typeinfo>

namespace GUI {

namespace {

// What a one-line box takes of a pasted text, by the rule typed text follows: it ends at the
// first line break (LF, CR, CR LF, NEL, the line and paragraph separators), and the other
// control characters (C0, DEL, C1: Tab and Escape among them) are left out.
CEGUI::String OneLineOf(const CEGUI::String& pasted) {
    CEGUI::String line;
    for (CEGUI::String::size_type i = 0; i < pasted.length(); ++i) {
        const CEGUI::utf32 c = pasted[i];
        if (c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029) break;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) continue;
        line += c;
    }
    return line;
}

// CEGUI's edit box, except that a masked text never reaches the clipboard: copying and cutting
// are refused (the selection and the text stay), pasting into it works as ever; a paste is one
// line of text; a masked box takes characters its font cannot draw (only the mask is drawn);
// Ctrl+A; and the toolkit hears of its focus, caret and place.
class GuardedEditbox : public DestructionReporting<CEGUI::Editbox> {
public:
    static const CEGUI::String WidgetTypeName;

    GuardedEditbox(const CEGUI::String& type, const CEGUI::String& name)
        : DestructionReporting<CEGUI::Editbox>(type, name) {}
    // CEGUI may destroy the window itself (at its shutdown): the text goes with it, wiped.
    ~GuardedEditbox() override {
        NoteFocusLost(*this);
        WipeText();
    }

    // Overwrites the text where it is stored, and the UTF-8 form CEGUI may have cached of it,
    // then empties it. No event is fired: this is for a window about to be destroyed.
    void WipeText() noexcept {
        for (CEGUI::String::size_type i = 0; i < d_textLogical.length(); ++i) d_textLogical[i] = 0;
        try {
            (void)d_textLogical.c_str();  // re-encodes the zeros over the cached UTF-8 bytes
        } catch (...) {
            // Out of memory while encoding: the UTF-32 text is wiped all the same.
        }
        d_textLogical.clear();
    }

    // Ctrl+A selects the whole text, as a desktop's text boxes do; CEGUI's own box has no such key.
    void onKeyDown(CEGUI::KeyEventArgs& e) override {
        const bool controlOnly = (e.sysKeys & CEGUI::Control) != 0 && (e.sysKeys & CEGUI::Alt) == 0;
        if (e.scancode == CEGUI::Key::A && controlOnly && hasInputFocus()) {
            setSelection(0, getText().length());
            ++e.handled;
            return;
        }
        CEGUI::Editbox::onKeyDown(e);
    }

    // What a screen types, through the toolkit or straight into CEGUI, the toolkit counts.
    void onCharacter(CEGUI::KeyEventArgs& e) override {
        const unsigned int handledBefore = e.handled;
        if (isTextMasked() && getFont() && !getFont()->isCodepointAvailable(e.codepoint)) {
            TypeMasked(e);
        } else {
            CEGUI::Editbox::onCharacter(e);
        }
        if (e.handled != handledBefore) GuiRegistry::Instance().NoteTypedCharacter();
    }

    // A masked box draws its mask, never the character: CEGUI's own test for a glyph would drop
    // a character the font lacks (an emoji in a password). The rest is CEGUI's insertion.
    void TypeMasked(CEGUI::KeyEventArgs& e) {
        fireEvent(EventCharacterKey, e, CEGUI::Window::EventNamespace);
        if (e.handled != 0 || !hasInputFocus() || isReadOnly()) return;
        CEGUI::String text(getText());
        text.erase(getSelectionStartIndex(), getSelectionLength());
        if (text.length() >= d_maxTextLen) {
            CEGUI::WindowEventArgs full(this);
            onEditboxFullEvent(full);
        } else {
            text.insert(getSelectionStartIndex(), 1, e.codepoint);
            if (handleValidityChangeForString(text)) {
                eraseSelectedText(false);
                ++d_caretPos;
                setText(text);
                ++e.handled;
            }
        }
        for (CEGUI::String::size_type i = 0; i < text.length(); ++i) text[i] = 0;  // a password's copy
    }

    bool performPaste(CEGUI::Clipboard& clipboard) override {
        CEGUI::Clipboard oneLine;
        oneLine.setText(OneLineOf(clipboard.getText()));
        return CEGUI::Editbox::performPaste(oneLine);
    }

    // Reported before CEGUI's event, whose subscribers may move the focus on at once.
    void onActivated(CEGUI::ActivationEventArgs& e) override {
        NoteFocusGained(*this);
        CEGUI::Editbox::onActivated(e);
        TextInputMayHaveChanged();
    }
    void onDeactivated(CEGUI::ActivationEventArgs& e) override {
        NoteFocusLost(*this);
        CEGUI::Editbox::onDeactivated(e);
        TextInputMayHaveChanged();
    }
    void onCaretMoved(CEGUI::WindowEventArgs& e) override {
        CEGUI::Editbox::onCaretMoved(e);
        TextInputCaretMoved();
    }
    void onSized(CEGUI::ElementEventArgs& e) override {
        CEGUI::Editbox::onSized(e);
        TextInputMayHaveChanged();
    }
    void onMoved(CEGUI::ElementEventArgs& e) override {
        CEGUI::Editbox::onMoved(e);
        TextInputMayHaveChanged();
    }
    void onTextChanged(CEGUI::WindowEventArgs& e) override {
        CEGUI::Editbox::onTextChanged(e);
        GuiRegistry::Instance().NoteScreenEdit();
    }

    bool performCopy(CEGUI::Clipboard& clipboard) override {
        return !isTextMasked() && CEGUI::Editbox::performCopy(clipboard);
    }
    bool performCut(CEGUI::Clipboard& clipboard) override {
        return !isTextMasked() && CEGUI::Editbox::performCut(clipboard);
    }
};

const CEGUI::String GuardedEditbox::WidgetTypeName("QmrGui/GuardedEditboxBase");

}  // namespace

CEGUI::Editbox* AsCeguiEditbox(CEGUI::Window* window) {
    if (!window) return nullptr;
    if (typeid(*window) == typeid(GuardedEditbox)) return static_cast<GuardedEditbox*>(window);
    return dynamic_cast<CEGUI::Editbox*>(window);
}

void WipeEditboxText(CEGUI::Window* window) noexcept {
    if (auto* editbox = dynamic_cast<GuardedEditbox*>(window)) editbox->WipeText();
}

void GuardEditboxType(const CEGUI::String& editboxType) {
    CEGUI::WindowFactoryManager& factories = CEGUI::WindowFactoryManager::getSingleton();
    if (!factories.isFactoryPresent(GuardedEditbox::WidgetTypeName)) factories.addWindowType<GuardedEditbox>();
    if (!factories.isFalagardMappedType(editboxType)) return;
    const CEGUI::WindowFactoryManager::FalagardWindowMapping mapping = factories.getFalagardMappingForType(editboxType);
    if (mapping.d_baseType == GuardedEditbox::WidgetTypeName) return;
    factories.removeFalagardWindowMapping(editboxType);
    factories.addFalagardWindowMapping(editboxType, GuardedEditbox::WidgetTypeName, mapping.d_lookName,
                                       mapping.d_rendererType, mapping.d_effectName);
}

void Editbox::setTextMasked(bool masked) {
    if (auto* editbox = dynamic_cast<CEGUI::Editbox*>(GetCeguiWindow())) {
        GuardedGuiAction("setTextMasked", [&] { editbox->setTextMasked(masked); });
        TextInputMayHaveChanged();
    }
}

}  // namespace GUI
