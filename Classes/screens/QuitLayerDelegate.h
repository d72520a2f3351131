#pragma once
// The interface told when the quit dialog closes without quitting.

class QuitLayer;

/// Told when the quit dialog closes without ending the application; the home screen
/// implements it. The dialog keeps a plain pointer to its delegate (its parent).
class QuitLayerDelegate {
public:
    virtual ~QuitLayerDelegate() = default;
    /// The dialog `layer` was closed and removed.
    virtual void quitLayerDidDissmiss(QuitLayer* layer) { (void)layer; }
};
