// The composition root of a scene: which platform systems a scene carries and which outside services it
// can reach. Adding a system to the platform means adding it here (and to the frame in Engine.cpp when it
// has a step); core and the other systems stay as they are.
#pragma once

namespace deepshaft
{
class AudioOutput;
class DataFolder;
class InterstitialAdService;
class Scene;

// Services that live outside the scene; null ones are simply not offered.
struct PlatformServices
{
    AudioOutput* audio = nullptr;
    InterstitialAdService* ads = nullptr;
    const DataFolder* dataFolder = nullptr;
};

// Gives the scene its physics, render state and user interface, and offers it the services.
void installPlatformSystems(Scene& scene, const PlatformServices& services);
} // namespace deepshaft
