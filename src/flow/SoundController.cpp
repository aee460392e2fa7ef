#include "flow/SoundController.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"

namespace deepshaft
{
Registered<SoundController> SoundController::instance;

void SoundController::describe(ComponentSchema<SoundController>& schema)
{
    schema.field("sound", &SoundController::sound);
}

SoundController::~SoundController()
{
    if (instance == this)
        instance = nullptr;
}

SoundController* SoundController::registered()
{
    return instance;
}

void SoundController::onCreate()
{
    // 1. The first switch (or the first after the registered one's object went) registers and survives
    //    every later scene load.
    if (registered() == nullptr)
    {
        instance = this;
        scene().markSurvivesLoad(object());
        return;
    }

    // 2. The copy that a reloaded scene brings along removes itself, so the surviving switch keeps the choice.
    if (instance != this)
        scene().destroy(object());
}

void SoundController::onFrame()
{
    // Set every frame, changed or not, so nothing else can leave the audio in the wrong state.
    scene().system<AudioOutput>().setPaused(!sound);
}
} // namespace deepshaft
