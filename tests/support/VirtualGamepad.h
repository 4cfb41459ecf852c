#pragma once
// A game controller that exists only in SDL (its virtual joystick driver), with every
// button and axis of the standard layout, so SDL maps it as a game controller. Press and
// release buttons, tilt the stick, unplug it. SDL turns the state into events at its next
// event pump, so a press and its release must be a frame apart. Main thread only.
#include <SDL.h>

namespace testsupport {

class VirtualGamepad {
public:
    VirtualGamepad() {
        _started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Virtual test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) _joystick = SDL_JoystickOpen(index);
    }
    ~VirtualGamepad() {
        unplug();
        if (_started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool plugged() const { return _joystick != nullptr; }
    void press(SDL_GameControllerButton button) { set(button, 1); }
    void release(SDL_GameControllerButton button) { set(button, 0); }
    void tilt(SDL_GameControllerAxis axis, Sint16 value) {
        if (_joystick) SDL_JoystickSetVirtualAxis(_joystick, axis, value);
    }
    void unplug() {
        if (!_joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(_joystick);
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    void set(SDL_GameControllerButton button, Uint8 value) {
        if (_joystick) SDL_JoystickSetVirtualButton(_joystick, button, value);
    }

    bool _started = false;
    SDL_Joystick* _joystick = nullptr;
};

} // namespace testsupport
