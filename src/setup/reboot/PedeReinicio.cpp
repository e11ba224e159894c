#include "setup/reboot/PedeReinicio.h"

#include "platform/core/Reinicio.h"
#include "platform/forms/Mensagens.h"

namespace zev {

bool pedeReinicio(QWidget* parent)
{
    if (!mensagemPergunta(parent, kTituloReinicio, kPerguntaReinicio))
        return false;
    pedeReinicioSistema();
    return true;
}

}  // namespace zev
