#pragma once
// The toolkit's ten description records, data only, each in its own header.
#include <QmrGui/GuiDisplayBox.h>
#include <QmrGui/GuiEditBox.h>
#include <QmrGui/GuiExpress.h>
#include <QmrGui/GuiMaterial.h>
#include <QmrGui/GuiNode.h>
#include <QmrGui/GuiOverlay.h>
#include <QmrGui/GuiParticleSystem.h>
#include <QmrGui/GuiScrollBox.h>
#include <QmrGui/GuiSoundControl.h>
#include <QmrGui/GuiSpeak.h>
